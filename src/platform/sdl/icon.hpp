#pragma once
// The window icon: a lantern glowing against a glacier at night, drawn by
// code into 50 x 50 ARGB pixels (no image file). No SDL here.

#include <array>
#include <cstdint>

namespace gv {

inline constexpr int kIconSize = 50;

using IconPixels = std::array<std::uint32_t, kIconSize * kIconSize>;

// Rows top to bottom, each pixel 0xAARRGGBB.
IconPixels DrawIcon();

}  // namespace gv
