#pragma once
// The 8 x 16 glyphs of the screen, one per Windows-1252 byte. Built into the
// program from the console font at build time; the game reads no font file.

#include <array>
#include <cstdint>

namespace gv {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// One byte per pixel row, the leftmost pixel in the highest bit.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// Indexed by Windows-1252 byte; undefined and control bytes are blank.
extern const std::array<Glyph, 256> kGlyphTable;

}  // namespace gv
