// Build-time tool: reads a decompressed PSF1 console font with a Unicode
// table and writes the C++ source of kGlyphTable, indexed by Windows-1252.
//   glyph_table_generator FONT.psf OUTPUT.cpp

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1252.hpp"

namespace {

constexpr std::uint8_t kPsf1Magic0 = 0x36;
constexpr std::uint8_t kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Has512Glyphs = 0x01;
constexpr std::uint8_t kPsf1HasUnicodeTable = 0x02;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kGlyphBytes = 16;
constexpr std::uint16_t kSequenceStart = 0xFFFE;
constexpr std::uint16_t kGlyphEnd = 0xFFFF;

struct ConsoleFont {
  std::vector<std::uint8_t> bitmaps;          // glyph_count * 16 bytes
  std::map<char32_t, std::size_t> glyph_of;  // single code points only
};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "glyph_table_generator: %s\n", message.c_str());
  return false;
}

bool ReadConsoleFont(const std::vector<std::uint8_t>& data, ConsoleFont& font) {
  if (data.size() < kHeaderSize || data[0] != kPsf1Magic0 || data[1] != kPsf1Magic1) {
    return Fail("not a PSF1 font");
  }
  const std::uint8_t mode = data[2];
  if (data[3] != kGlyphBytes) return Fail("glyphs are not 8 x 16");
  if ((mode & kPsf1HasUnicodeTable) == 0) return Fail("font has no Unicode table");
  const std::size_t glyph_count = (mode & kPsf1Has512Glyphs) ? 512 : 256;
  const std::size_t table_start = kHeaderSize + glyph_count * kGlyphBytes;
  if (data.size() < table_start) return Fail("font is truncated");
  font.bitmaps.assign(data.begin() + kHeaderSize, data.begin() + table_start);

  // Per glyph: code points (uint16 LE), then optional sequences each opened
  // by 0xFFFE, closed by 0xFFFF. Only the single code points name a glyph.
  std::size_t glyph = 0;
  bool in_sequence = false;
  for (std::size_t pos = table_start; pos + 1 < data.size() && glyph < glyph_count; pos += 2) {
    const auto unit = static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
    if (unit == kGlyphEnd) {
      ++glyph;
      in_sequence = false;
    } else if (unit == kSequenceStart) {
      in_sequence = true;
    } else if (!in_sequence) {
      font.glyph_of.emplace(unit, glyph);
    }
  }
  return glyph == glyph_count || Fail("Unicode table is truncated");
}

bool IsBlankByte(std::uint8_t byte) {
  return byte < 0x20 || byte == 0x7F || gv::Cp1252ToUnicode(byte) == 0;
}

bool WriteGlyphTable(const ConsoleFont& font, std::ostream& out) {
  out << "// Generated at build time from the console font; do not edit.\n"
      << "#include \"platform/font/glyphs.hpp\"\n\n"
      << "namespace gv {\n\nconst std::array<Glyph, 256> kGlyphTable = {{\n";
  for (int byte = 0; byte < 256; ++byte) {
    std::vector<std::uint8_t> rows(kGlyphBytes, 0);
    if (!IsBlankByte(static_cast<std::uint8_t>(byte))) {
      const char32_t code = gv::Cp1252ToUnicode(static_cast<std::uint8_t>(byte));
      const auto found = font.glyph_of.find(code);
      if (found == font.glyph_of.end()) {
        return Fail("font lacks U+" + std::to_string(static_cast<unsigned>(code)));
      }
      const auto first = font.bitmaps.begin() + static_cast<long>(found->second * kGlyphBytes);
      rows.assign(first, first + kGlyphBytes);
    }
    out << "    {{";
    for (std::size_t row = 0; row < rows.size(); ++row) {
      out << (row ? ", " : "") << static_cast<unsigned>(rows[row]);
    }
    out << "}},  // 0x" << std::hex << byte << std::dec << "\n";
  }
  out << "}};\n\n}  // namespace gv\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: glyph_table_generator FONT.psf OUTPUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ConsoleFont font;
  if (!ReadConsoleFont(data, font)) return 1;
  std::ostringstream source;
  if (!WriteGlyphTable(font, source)) return 1;
  std::ofstream(argv[2], std::ios::binary) << source.str();
  return 0;
}
