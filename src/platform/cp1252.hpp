#pragma once
// Windows-1252, the character set of every text on the screen: conversion
// from the UTF-8 of our sources (at compile time for the game's texts) and
// back to UTF-8 for readable screen dumps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

// Unicode of the bytes 0x80..0x9F; 0 where Windows-1252 leaves a byte undefined.
inline constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Unicode character a byte stands for; 0 for an undefined byte.
constexpr char32_t Cp1252ToUnicode(std::uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

// The byte of a Unicode character, or -1 when Windows-1252 lacks it.
constexpr int UnicodeToCp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] != 0 && kCp1252High[i] == code) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Decodes one UTF-8 character at `pos`, advancing it; U+FFFD for a bad sequence.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (pos >= text.size() || (static_cast<std::uint8_t>(text[pos]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<std::uint8_t>(text[pos++]) & 0x3F);
  }
  return code;
}

// A text line of at most 80 screen cells, held as Windows-1252 bytes.
struct Cp1252Line {
  std::array<char, 80> bytes{};
  std::size_t size = 0;
  constexpr std::string_view View() const { return {bytes.data(), size}; }
};

// Converts a UTF-8 line of the game's texts; a character outside
// Windows-1252 or a line over 80 cells stops the build when evaluated at
// compile time.
constexpr Cp1252Line ToCp1252Line(std::string_view utf8) {
  Cp1252Line line;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int byte = UnicodeToCp1252(DecodeUtf8(utf8, pos));
    if (byte < 0) throw "character outside Windows-1252";
    if (line.size == line.bytes.size()) throw "line wider than 80 cells";
    line.bytes[line.size++] = static_cast<char>(byte);
  }
  return line;
}

// Converts a UTF-8 text of any length; '?' for what Windows-1252 lacks.
inline std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int byte = UnicodeToCp1252(DecodeUtf8(utf8, pos));
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

inline void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Windows-1252 bytes as UTF-8; undefined and control bytes read as blanks,
// as the screen shows them.
inline std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) {
    const char32_t code = Cp1252ToUnicode(static_cast<std::uint8_t>(byte));
    AppendUtf8(out, code < 0x20 || code == 0x7F || code == 0 ? U' ' : code);
  }
  return out;
}

}  // namespace gv
