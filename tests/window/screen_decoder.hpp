#pragma once
// Reads a screenshot of the 640 x 480 window back as the 80 x 30 character
// screen, cell by cell, with the glyph table the program draws with.

#include <string>
#include <vector>

#include "tests/window/xwd_image.hpp"

namespace gv::window_test {

struct DecodedScreen {
  // 30 rows as UTF-8, trailing blanks removed.
  std::vector<std::string> rows;
  // The same rows as 80 Windows-1252 bytes each. Where bytes share a glyph
  // (the font draws the en dash and the soft hyphen as "-", the small tilde
  // as "~"), the lowest byte stands for them.
  std::vector<std::string> bytes;
  // Per row, 80 hex digits of each cell's palette colour; '.' for a blank
  // cell's foreground, which a screenshot cannot show.
  std::vector<std::string> foregrounds;
  std::vector<std::string> backgrounds;
  // One line for every cell that is not a glyph in two palette colours.
  std::vector<std::string> faults;
};

// Decodes the screen whose top-left pixel is at (left, top) of the image.
DecodedScreen DecodeScreen(const RgbImage& image, int left = 0, int top = 0);

}  // namespace gv::window_test
