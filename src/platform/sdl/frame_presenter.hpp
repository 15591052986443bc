#pragma once
// Paints the character screen into a 640 x 480 pixel buffer, repainting only
// the cells that changed since the last frame and listing their rectangles.
// No SDL here: the window hands it its framebuffer, a benchmark a plain array.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen.hpp"

namespace gv {

class TextScreen;

inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 480;

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// 32-bit pixels; `pitch` counts pixels from one row to the next.
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int pitch = kWindowWidth;
};

// The palette's colours as pixel values of the buffer's format.
using PixelColours = std::array<std::uint32_t, 16>;

class FramePresenter {
 public:
  FramePresenter(PixelBuffer target, const PixelColours& colours);

  // Takes the picture to show from the screen and paints what changed.
  // Returns the rectangles to push; empty when nothing changed.
  const std::vector<PixelRect>& Refresh(const TextScreen& screen);
  // Paints the cells of `frame` that differ from the last one painted.
  const std::vector<PixelRect>& Paint(const Frame& frame);
  // After the buffer lost its picture: the next frame repaints every cell.
  void RepaintAll(PixelBuffer target);

 private:
  void PaintCell(int index, const Cell& cell);

  PixelBuffer target_;
  PixelColours colours_;
  Frame taken_{};
  std::uint64_t taken_version_ = 0;
  Frame shown_{};
  bool shown_valid_ = false;
  std::vector<PixelRect> changed_;
};

}  // namespace gv
