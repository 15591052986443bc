/*
 * Converts between X window dumps held in strings and RgbImage pixels. Reading checks the fixed
 * header first, then finds the pixel data from its size fields and rebuilds each pixel from the
 * dump's own byte order and colour masks. Writing produces one fixed layout, 32-bit big-endian
 * TrueColor, which is among those the reader accepts. Both directions index the header through the
 * same field list.
 */
#include "tests/window/xwd_image.hpp"

#include <bit>

namespace gv::window_test {

namespace {

// The header: 25 big-endian 32-bit fields, then the window's name.
enum HeaderField {
  // The order is the file layout: a field's value times 4 is its byte offset, and WriteXwd fills
  // its array in the same order. kFieldCount must stay last, as it gives the header's length, 25 *
  // 4 = 100 bytes.
  kHeaderSize, kFileVersion, kPixmapFormat, kPixmapDepth, kPixmapWidth, kPixmapHeight, kXOffset,
  kByteOrder, kBitmapUnit, kBitmapBitOrder, kBitmapPad, kBitsPerPixel, kBytesPerLine, kVisualClass,
  kRedMask, kGreenMask, kBlueMask, kBitsPerRgb, kColormapEntries, kColourCount, kWindowWidth,
  kWindowHeight, kWindowX, kWindowY, kWindowBorderWidth, kFieldCount,
};
constexpr std::uint32_t kXwdVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kMsbFirst = 1;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::size_t kColourEntrySize = 12;

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t pos) {
  std::uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended over the higher bits.
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[pos + i]);
  return value;
}

std::uint32_t PixelAt(const std::string& bytes, std::size_t pos, int size, bool msb_first) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    // The most significant byte is taken first in either order: the bytes 33 22 11, least
    // significant first, give 0x112233.
    const auto byte = static_cast<std::uint8_t>(bytes[pos + (msb_first ? i : size - 1 - i)]);
    value = value << 8 | byte;
  }
  return value;
}

// A channel of a pixel as 8 bits, by its mask.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask would make the shift 32 and the divisor 0.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t top = mask >> shift;
  // Scales to the full range: with mask 0xF800 the shift is 11 and top is 31, so a channel value
  // of 16 becomes 16 * 255 / 31 = 131.
  return ((pixel & mask) >> shift) * 255 / top;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::optional<RgbImage> ReadXwd(const std::string& bytes, std::string& error) {
  if (bytes.size() < kFieldCount * 4) {
    error = "dump too short";
    return std::nullopt;
  }
  const auto field = [&bytes](HeaderField f) { return BigEndianAt(bytes, f * 4); };
  if (field(kFileVersion) != kXwdVersion || field(kPixmapFormat) != kZPixmap || field(kVisualClass) != kTrueColor) {
    error = "not a TrueColor ZPixmap dump of version 7";
    return std::nullopt;
  }
  const int bits = static_cast<int>(field(kBitsPerPixel));
  if (bits != 24 && bits != 32) {
    error = "unsupported " + std::to_string(bits) + " bits a pixel";
    return std::nullopt;
  }
  RgbImage image;
  image.width = static_cast<int>(field(kPixmapWidth));
  image.height = static_cast<int>(field(kPixmapHeight));
  const std::size_t line = field(kBytesPerLine);
  // The header size also counts the window's name, so this skips the name and then the colour
  // table.
  const std::size_t start = field(kHeaderSize) + field(kColourCount) * kColourEntrySize;
  if (bytes.size() < start + line * image.height) {
    error = "dump truncated";
    return std::nullopt;
  }
  const bool msb_first = field(kByteOrder) == kMsbFirst;
  const std::uint32_t masks[] = {field(kRedMask), field(kGreenMask), field(kBlueMask)};
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rows are stepped by the dump's bytes per line, which may include padding after the last
      // pixel.
      const std::uint32_t pixel = PixelAt(bytes, start + y * line + x * (bits / 8), bits / 8, msb_first);
      image.pixels.push_back(Channel(pixel, masks[0]) << 16 | Channel(pixel, masks[1]) << 8 | Channel(pixel, masks[2]));
    }
  }
  return image;
}

std::string WriteXwd(const RgbImage& image, const std::string& window_name) {
  const auto width = static_cast<std::uint32_t>(image.width);
  const auto height = static_cast<std::uint32_t>(image.height);
  const std::uint32_t fields[kFieldCount] = {
      static_cast<std::uint32_t>(kFieldCount * 4 + window_name.size() + 1), kXwdVersion, kZPixmap, 24, width, height,
      0, kMsbFirst, 32, kMsbFirst, 32, 32, width * 4, kTrueColor, 0xFF0000, 0x00FF00, 0x0000FF, 8, 256, 0,
      width, height, 0, 0, 0,
  };
  std::string out;
  for (std::uint32_t value : fields) AppendBigEndian(out, value);
  out += window_name;
  out.push_back('\0');
  for (std::uint32_t pixel : image.pixels) AppendBigEndian(out, pixel);
  return out;
}

}  // namespace gv::window_test
