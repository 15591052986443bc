/*
 * Turns the pixels of a screenshot back into characters and palette digits. DecodeScreen walks the
 * 80 x 30 cells and has ReadCell collect the colours of each one, which must be one or two palette
 * entries. GlyphWithInk then tries each colour as the glyph's, building a bitmap that BytesByGlyph
 * maps to a byte. A cell that cannot be read adds a fault and counts as a blank, so the rows keep
 * their full width and decoding goes on.
 */
#include "tests/window/screen_decoder.hpp"

#include <map>
#include <optional>
#include <set>

#include "platform/cp1252.hpp"
#include "platform/font/glyphs.hpp"
#include "platform/screen.hpp"
#include "platform/sdl/palette.hpp"

namespace gv::window_test {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Each distinct glyph to the first byte that shows it (a blank reads as ' ').
const std::map<Glyph, std::uint8_t>& BytesByGlyph() {
  // Built once, on the first call. emplace keeps an entry that already exists, so of several bytes
  // with the same glyph the lowest wins. The loop starts at 32, so bytes 0 to 31 are never given
  // as a result.
  static const std::map<Glyph, std::uint8_t> table = [] {
    std::map<Glyph, std::uint8_t> bytes{{kGlyphTable[' '], ' '}};
    for (int byte = ' '; byte < 256; ++byte) bytes.emplace(kGlyphTable[byte], static_cast<std::uint8_t>(byte));
    return bytes;
  }();
  return table;
}

std::optional<int> PaletteIndexOf(std::uint32_t rgb) {
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    if (kVgaPalette[i] == rgb) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The defaults describe a blank on colour 0 and are what an unreadable cell contributes to its
// row.
struct CellReading {
  std::uint8_t byte = ' ';
  char foreground = '.';
  char background = '0';
  std::string fault;
};

// The cell's glyph with `ink` as the colour of its set pixels, if one matches.
std::optional<std::uint8_t> GlyphWithInk(const RgbImage& image, int x, int y, std::uint32_t ink) {
  Glyph glyph{};
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      // The leftmost pixel goes to the highest bit, matching the layout of the glyph table.
      if (image.At(x + bit, y + row) == ink) glyph[row] |= static_cast<std::uint8_t>(0x80 >> bit);
    }
  }
  const auto found = BytesByGlyph().find(glyph);
  if (found == BytesByGlyph().end()) return std::nullopt;
  return found->second;
}

CellReading ReadCell(const RgbImage& image, int x, int y) {
  std::set<std::uint32_t> colours;
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int bit = 0; bit < kGlyphWidth; ++bit) colours.insert(image.At(x + bit, y + row));
  }
  CellReading cell;
  for (std::uint32_t rgb : colours) {
    if (!PaletteIndexOf(rgb)) cell.fault = "colour #" + std::to_string(rgb) + " is not in the palette";
  }
  // A cell reports one fault; with more than two colours this one replaces a palette fault found
  // above.
  if (colours.size() > 2) cell.fault = std::to_string(colours.size()) + " colours in one cell";
  if (!cell.fault.empty()) return cell;
  // The set orders colours by number, which says nothing about which of them is the glyph's, so
  // both roles are tried below. Every colour left here is in the palette, so the lookups can be
  // dereferenced.
  const std::uint32_t first = *colours.begin();
  const std::uint32_t last = *colours.rbegin();
  cell.background = kHexDigits[*PaletteIndexOf(first)];
  // A cell of one colour reads as a blank in that background, with '.' for the foreground that
  // cannot be seen.
  if (colours.size() == 1) return cell;
  // Either colour may be the glyph's; no glyph of the font is another's inverse.
  for (auto [ink, paper] : {std::pair{first, last}, std::pair{last, first}}) {
    if (const auto byte = GlyphWithInk(image, x, y, ink)) {
      cell.byte = *byte;
      cell.foreground = kHexDigits[*PaletteIndexOf(ink)];
      cell.background = kHexDigits[*PaletteIndexOf(paper)];
      return cell;
    }
  }
  cell.fault = "no glyph matches";
  return cell;
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

DecodedScreen DecodeScreen(const RgbImage& image, int left, int top) {
  DecodedScreen screen;
  // Too small an image gives one fault and no rows at all, so callers must not index the rows
  // before checking.
  if (left < 0 || top < 0 || image.width < left + kScreenColumns * kGlyphWidth ||
      image.height < top + kScreenRows * kGlyphHeight) {
    screen.faults.push_back("image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " holds no 640 x 480 screen at that place");
    return screen;
  }
  for (int row = 0; row < kScreenRows; ++row) {
    std::string bytes, foregrounds, backgrounds;
    for (int column = 0; column < kScreenColumns; ++column) {
      const CellReading cell = ReadCell(image, left + column * kGlyphWidth, top + row * kGlyphHeight);
      if (!cell.fault.empty()) {
        screen.faults.push_back("row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": " +
                                cell.fault);
      }
      bytes.push_back(static_cast<char>(cell.byte));
      foregrounds.push_back(cell.foreground);
      backgrounds.push_back(cell.background);
    }
    // Trimming after the conversion cannot split a character, since UTF-8 uses the byte 0x20 for
    // the blank alone. The bytes and colour rows stay untrimmed at 80 entries.
    screen.rows.push_back(TrimRight(Cp1252ToUtf8(bytes)));
    screen.bytes.push_back(bytes);
    screen.foregrounds.push_back(foregrounds);
    screen.backgrounds.push_back(backgrounds);
  }
  return screen;
}

}  // namespace gv::window_test
