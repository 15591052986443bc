#pragma once
// Building the game's stored lines at compile time, and printing them. Every
// line is Windows-1252 bytes, so its size is its width in screen cells.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/cp1252.hpp"
#include "platform/text_screen.hpp"

namespace gv {

// `text` (UTF-8) filled out with blanks to `width` cells.
constexpr Cp1252Line PaddedLine(std::string_view text, std::size_t width) {
  Cp1252Line line = ToCp1252Line(text);
  if (line.size > width || width > line.bytes.size()) throw "text wider than its line";
  while (line.size < width) line.bytes[line.size++] = ' ';
  return line;
}

// `count` copies of one character.
constexpr Cp1252Line RunOf(char character, std::size_t count) {
  Cp1252Line line;
  if (count > line.bytes.size()) throw "run wider than a row";
  for (; line.size < count; ++line.size) line.bytes[line.size] = character;
  return line;
}

// A heading: "__", the name, then underscores up to `width`.
constexpr Cp1252Line HeadingLine(std::string_view name, std::size_t width) {
  Cp1252Line line = ToCp1252Line(name);
  if (line.size + 2 > width || width > line.bytes.size()) throw "heading name too long";
  for (std::size_t i = line.size; i > 0; --i) line.bytes[i + 1] = line.bytes[i - 1];
  line.bytes[0] = line.bytes[1] = '_';
  line.size += 2;
  while (line.size < width) line.bytes[line.size++] = '_';
  return line;
}

// Only a..z change.
constexpr char UpperCase(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

template <std::size_t N>
constexpr std::array<Cp1252Line, N> ToCp1252Lines(const std::string_view (&utf8_lines)[N]) {
  std::array<Cp1252Line, N> lines{};
  for (std::size_t i = 0; i < N; ++i) lines[i] = ToCp1252Line(utf8_lines[i]);
  return lines;
}

inline void PrintLine(TextScreen& screen, std::string_view line) { screen.PrintText(line, LineEnd::kYes); }

inline void PrintLines(TextScreen& screen, std::span<const Cp1252Line> lines) {
  for (const Cp1252Line& line : lines) PrintLine(screen, line.View());
}

inline void PrintEmptyLines(TextScreen& screen, int count) {
  for (int i = 0; i < count; ++i) PrintLine(screen, {});
}

}  // namespace gv
