/*
 * Tests the decoder as the inverse of painting: FramePresenter draws a known frame into an image,
 * and DecodeScreen must give back its glyphs and colours. EveryByte supplies a frame with all 256
 * bytes in varied colours. Other tests damage single pixels to provoke faults, or send the image
 * through the XWD writer and reader.
 */
#include "tests/window/screen_decoder.hpp"

#include <gtest/gtest.h>

#include "platform/cp1252.hpp"
#include "platform/font/glyphs.hpp"
#include "platform/sdl/frame_presenter.hpp"
#include "platform/sdl/palette.hpp"

namespace gv::window_test {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A screenshot of a frame as the window paints it, in the palette's colours.
RgbImage Screenshot(const Frame& frame) {
  RgbImage image{kWindowWidth, kWindowHeight, std::vector<std::uint32_t>(kWindowWidth * kWindowHeight)};
  // The presenter writes straight into the image's pixels. With the palette itself as pixel
  // values, the result holds the RGB colours the decoder looks up.
  FramePresenter presenter(PixelBuffer{image.pixels.data(), kWindowWidth}, kVgaPalette);
  presenter.Paint(frame);
  return image;
}

// Every byte 0..255 in rows 1-4, each cell in a pair of distinct colours.
Frame EveryByte() {
  Frame frame;
  frame.fill(Cell{' ', 15, 0});
  for (int byte = 0; byte < 256; ++byte) {
    const int foreground = byte % 16;
    // The offset from the foreground runs from 1 to 15, so the two colours never coincide. Byte 65
    // has foreground 1 and background (1 + 1 + 4) % 16 = 6.
    const int background = (foreground + 1 + (byte / 16) % 15) % 16;
    frame[byte / 64 * 80 + byte % 64] = Cell{static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(foreground),
                                             static_cast<std::uint8_t>(background)};
  }
  return frame;
}

TEST(ScreenDecoder, ReadsBackEveryGlyphAndColourAsPainted) {
  const Frame frame = EveryByte();
  const DecodedScreen screen = DecodeScreen(Screenshot(frame));
  // The loop below indexes the decoded rows, which are missing when the image is rejected, so the
  // test must stop here on a fault.
  ASSERT_TRUE(screen.faults.empty()) << screen.faults.front();
  for (int byte = 0; byte < 256; ++byte) {
    const int row = byte / 64, column = byte % 64;
    const Cell& cell = frame[row * 80 + column];
    const auto read = static_cast<std::uint8_t>(screen.bytes[row][column]);
    // Compares glyphs, not bytes, because bytes that look alike come back as the lowest of them.
    EXPECT_EQ(kGlyphTable[read], kGlyphTable[cell.glyph]) << byte;
    const bool blank = kGlyphTable[cell.glyph] == kGlyphTable[' '];
    EXPECT_EQ(screen.foregrounds[row][column], blank ? '.' : kHexDigits[cell.foreground]) << byte;
    EXPECT_EQ(screen.backgrounds[row][column], kHexDigits[cell.background]) << byte;
  }
  // Row index 1 holds bytes 64 to 127. Byte 127 reads as a blank and is trimmed, so the text ends
  // at "~".
  EXPECT_EQ(screen.rows[1], "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
  EXPECT_EQ(screen.rows[3], "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");
  EXPECT_EQ(screen.rows[29], "");
}

TEST(ScreenDecoder, ReportsCellsThatAreNoGlyphInTwoPaletteColours) {
  Frame frame;
  frame.fill(Cell{'x', 15, 0});
  RgbImage image = Screenshot(frame);
  image.pixels[0] = 0x123456;                                  // row 1, column 1: outside the palette
  image.pixels[5 * 16 * kWindowWidth + 8 + 3] = 0x0000AA;       // row 6, column 2: a third colour
  // The XOR exchanges pure black and white, so the cell keeps its two colours but its shape
  // matches no glyph.
  image.pixels[16 * kWindowWidth + 16 + 1] ^= 0xFFFFFF;         // row 2, column 3: a pixel flipped
  const DecodedScreen screen = DecodeScreen(image);
  ASSERT_EQ(screen.faults.size(), 3u);
  // Faults come in screen order, row by row, not in the order of the damage above.
  EXPECT_NE(screen.faults[0].find("row 1, column 1"), std::string::npos);
  EXPECT_NE(screen.faults[1].find("row 2, column 3"), std::string::npos);
  EXPECT_NE(screen.faults[2].find("row 6, column 2"), std::string::npos);
}

// Compares every pixel, so a shift, a swapped colour channel or a wrong row length in the dump
// would show.
TEST(ScreenDecoder, XwdDumpRoundTrips) {
  const RgbImage image = Screenshot(EveryByte());
  std::string error;
  const auto read = ReadXwd(WriteXwd(image, "test"), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, kWindowWidth);
  EXPECT_EQ(read->height, kWindowHeight);
  EXPECT_EQ(read->pixels, image.pixels);
}

}  // namespace
}  // namespace gv::window_test
