#pragma once
// X window dumps (the format `xwd` writes) as plain RGB pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gv::window_test {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top to bottom
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a TrueColor dump of 24 or 32 bits a pixel, either byte order;
// nothing (and `error` set) for anything else.
std::optional<RgbImage> ReadXwd(const std::string& bytes, std::string& error);
// Writes a 32-bit TrueColor dump that ReadXwd and other readers of the format take.
std::string WriteXwd(const RgbImage& image, const std::string& window_name);

}  // namespace gv::window_test
