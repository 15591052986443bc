/*
 * Checks which pixels FramePresenter writes for a frame of character cells and which changed
 * rectangles it reports. Canvas supplies the pixel buffer, prefilled with a marker value so that
 * untouched pixels can be counted, and TestColours makes each painted pixel reveal its palette
 * index. The first Paint covers the whole window, so tests of later frames paint once, reset the
 * canvas and then look at the next call alone. The last test feeds the presenter from a TextScreen
 * through Refresh instead of handing it frames.
 */
#include "platform/sdl/frame_presenter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/font/glyphs.hpp"
#include "platform/headless/headless.hpp"
#include "platform/text_screen.hpp"

namespace gv {
namespace {

// Lies outside the values that start at 0x100 in TestColours, so a painted pixel cannot be counted
// as untouched.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// Palette index i shows as pixel value 0x100 + i, so every pixel tells its colour.
PixelColours TestColours() {
  PixelColours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = 0x100 + static_cast<std::uint32_t>(i);
  return colours;
}

// Buffer hands out a raw pointer into pixels, so the canvas must outlive the presenter and the
// vector must keep its size. Reset refills it in place, which keeps that pointer valid.
struct Canvas {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWindowWidth * kWindowHeight, kUntouched);
  PixelBuffer Buffer() { return {pixels.data(), kWindowWidth}; }
  std::uint32_t At(int x, int y) const { return pixels[y * kWindowWidth + x]; }
  void Reset() { std::fill(pixels.begin(), pixels.end(), kUntouched); }
  int UntouchedCount() const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), kUntouched)); }
};

Frame BlankFrame() {
  Frame frame;
  frame.fill(Cell{' ', 15, 0});
  return frame;
}

// Neighbouring changed cells of a row merge into one rectangle, so a full frame gives 30
// rectangles of 640 x 16 rather than one per cell.
TEST(FramePresenter, FirstFramePaintsEveryCellRowByRow) {
  Canvas canvas;
  FramePresenter presenter(canvas.Buffer(), TestColours());
  const auto& changed = presenter.Paint(BlankFrame());
  ASSERT_EQ(changed.size(), 30u);
  for (int row = 0; row < 30; ++row) {
    EXPECT_EQ(changed[row].x, 0);
    EXPECT_EQ(changed[row].y, row * 16);
    EXPECT_EQ(changed[row].width, 640);
    EXPECT_EQ(changed[row].height, 16);
  }
  EXPECT_EQ(canvas.UntouchedCount(), 0);
}

TEST(FramePresenter, UnchangedFramePaintsAndPushesNothing) {
  Canvas canvas;
  FramePresenter presenter(canvas.Buffer(), TestColours());
  presenter.Paint(BlankFrame());
  // Without this reset the pixels of the first Paint would hide whether the second one wrote
  // anything.
  canvas.Reset();
  EXPECT_TRUE(presenter.Paint(BlankFrame()).empty());
  EXPECT_EQ(canvas.UntouchedCount(), kWindowWidth * kWindowHeight);
}

TEST(FramePresenter, ChangedCellsAloneArePaintedAsRunsPerRow) {
  Canvas canvas;
  FramePresenter presenter(canvas.Buffer(), TestColours());
  Frame frame = BlankFrame();
  presenter.Paint(frame);
  canvas.Reset();
  // Row 3, columns 10-12 (a run) and 20; row 30, column 80.
  for (int column : {9, 10, 11, 19}) frame[2 * 80 + column] = Cell{'A', 14, 1};
  frame[29 * 80 + 79] = Cell{'Z', 15, 4};
  const auto& changed = presenter.Paint(frame);
  ASSERT_EQ(changed.size(), 3u);
  // Cells are 8 x 16 pixels: column index 9 gives x = 72, row index 2 gives y = 32, and three
  // cells make a width of 24.
  EXPECT_EQ((std::vector<int>{changed[0].x, changed[0].y, changed[0].width}), (std::vector<int>{72, 32, 24}));
  EXPECT_EQ((std::vector<int>{changed[1].x, changed[1].y, changed[1].width}), (std::vector<int>{152, 32, 8}));
  EXPECT_EQ((std::vector<int>{changed[2].x, changed[2].y, changed[2].width}), (std::vector<int>{632, 464, 8}));
  // Five cells changed, so exactly 5 * 128 = 640 pixels may differ from the marker.
  EXPECT_EQ(canvas.UntouchedCount(), kWindowWidth * kWindowHeight - 5 * 8 * 16);
}

TEST(FramePresenter, CellIsPaintedWholeInItsTwoColours) {
  Canvas canvas;
  FramePresenter presenter(canvas.Buffer(), TestColours());
  Frame frame = BlankFrame();
  frame[0] = Cell{'g', 14, 1};
  presenter.Paint(frame);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit of a glyph row is its leftmost pixel, so x = 0 tests 0x80 and x = 7 tests
      // 0x01.
      const bool ink = kGlyphTable['g'][y] & (0x80 >> x);
      // Foreground 14 shows as 0x10E and background 1 as 0x101.
      EXPECT_EQ(canvas.At(x, y), ink ? 0x10Eu : 0x101u) << x << "," << y;
    }
  }
}

TEST(FramePresenter, RepaintAllPaintsEverythingAgain) {
  Canvas canvas;
  FramePresenter presenter(canvas.Buffer(), TestColours());
  presenter.Paint(BlankFrame());
  canvas.Reset();
  // The frame passed next is the same as before, so only this call can make Paint cover all 30
  // rows again.
  presenter.RepaintAll(canvas.Buffer());
  EXPECT_EQ(presenter.Paint(BlankFrame()).size(), 30u);
  EXPECT_EQ(canvas.UntouchedCount(), 0);
}

TEST(FramePresenter, RefreshShowsOnlyNewFramesOfTheScreen) {
  // The program is empty and never run; the test draws on the session's screen directly.
  headless::Session session([](TextScreen&) {});
  TextScreen& screen = session.Screen();
  Canvas canvas;
  FramePresenter presenter(canvas.Buffer(), TestColours());
  // Nothing to show before the first drawing; then the whole first picture.
  EXPECT_TRUE(presenter.Refresh(screen).empty());
  screen.ClearScreen();
  EXPECT_EQ(presenter.Refresh(screen).size(), 30u);
  EXPECT_TRUE(presenter.Refresh(screen).empty());
  screen.PrintText("Hi", LineEnd::kNo);
  const auto& changed = presenter.Refresh(screen);
  ASSERT_EQ(changed.size(), 1u);
  // Two new characters of 8 pixels each form one run.
  EXPECT_EQ(changed[0].width, 16);
  EXPECT_TRUE(presenter.Refresh(screen).empty());
  // Shown on request: later drawing waits for the next PresentScreen.
  screen.PresentScreen();
  // Takes up whatever PresentScreen put forward, so that the empty result below speaks for the "!"
  // alone.
  presenter.Refresh(screen);
  screen.PrintText("!", LineEnd::kNo);
  EXPECT_TRUE(presenter.Refresh(screen).empty());
}

}  // namespace
}  // namespace gv
