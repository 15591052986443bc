// Decodes a dump of the game's window into the 30 rows of its screen.
//   decode_screen DUMP.xwd [--colours]
// Prints the rows (UTF-8, trailing blanks removed); with --colours, each row
// is followed by a line of foreground and a line of background palette
// digits. Exits 1 when a cell is not a glyph in two palette colours.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/window/screen_decoder.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--colours") != 0) || argc > 3) {
    std::fprintf(stderr, "usage: decode_screen DUMP.xwd [--colours]\n");
    return 2;
  }
  const bool colours = argc == 3;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto image = gv::window_test::ReadXwd(bytes, error);
  if (!image) {
    std::fprintf(stderr, "decode_screen: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  const auto screen = gv::window_test::DecodeScreen(*image);
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    std::printf("%s\n", screen.rows[row].c_str());
    if (colours) std::printf("%s\n%s\n", screen.foregrounds[row].c_str(), screen.backgrounds[row].c_str());
  }
  for (const auto& fault : screen.faults) std::fprintf(stderr, "decode_screen: %s\n", fault.c_str());
  return screen.faults.empty() ? 0 : 1;
}
