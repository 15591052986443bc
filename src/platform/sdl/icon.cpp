/*
 * Computes the icon from formulas, with one unit per pixel and y growing downwards. DrawIcon asks
 * Pixel for each pixel; Pixel drops sample points outside the tile and averages what Scene returns
 * for the rest. Scene lets the lantern win outright, and otherwise lays glacier and icicles over
 * the sky before adding the glow. No state is shared, so a pixel depends only on its position.
 */
#include "platform/sdl/icon.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gv {

namespace {

// Channels run from 0 to 255 but stay fractional, so blending and summing round only once, in
// Pixel.
struct Colour {
  float r, g, b;
};

Colour Rgb(std::uint32_t rgb) {
  return {float((rgb >> 16) & 0xFF), float((rgb >> 8) & 0xFF), float(rgb & 0xFF)};
}

Colour Mix(Colour from, Colour to, float amount) {
  // Callers do pass more than 1: a lower corner of the lantern's window lies almost 9 units from
  // the light's centre, and that is divided by 8.
  amount = std::clamp(amount, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
          from.b + (to.b - from.b) * amount};
}

float Distance(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// The tile: a square with rounded corners, transparent outside.
bool InsideTile(float x, float y) {
  constexpr float kLow = 1.0f, kHigh = 49.0f, kRadius = 9.0f;
  // Distance beyond the inner square from 10 to 40, or 0 within it, so only corners have both
  // parts. Point (2, 2) gives 64 + 64 = 128, over 81, and is outside; (2, 25) gives 64 and is
  // inside.
  const float dx = std::max({kLow + kRadius - x, 0.0f, x - (kHigh - kRadius)});
  const float dy = std::max({kLow + kRadius - y, 0.0f, y - (kHigh - kRadius)});
  return x >= kLow && x <= kHigh && y >= kLow && y <= kHigh && dx * dx + dy * dy <= kRadius * kRadius;
}

// The glacier's ridge: a jagged line of peaks, as (x, y) corners.
constexpr float kRidge[][2] = {{0, 35}, {8, 25}, {13, 30}, {21, 16}, {29, 27}, {36, 20}, {43, 29}, {50, 24}};

std::optional<Colour> Glacier(float x, float y) {
  for (std::size_t i = 0; i + 1 < std::size(kRidge); ++i) {
    const float x0 = kRidge[i][0], y0 = kRidge[i][1], x1 = kRidge[i + 1][0], y1 = kRidge[i + 1][1];
    if (x < x0 || x > x1) continue;
    // Height of the ridge at x on the straight line between two corners: x = 4 gives 35 - 10 * 4 /
    // 8 = 30. Smaller y is higher up, so a point with y below 30 is sky there.
    const float ridge = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    if (y < ridge) return std::nullopt;
    // Slopes facing the lantern catch its light; the others lie in shadow.
    const bool lit = (y1 < y0) == (x1 <= 25.0f);
    const Colour ice = Rgb(lit ? 0xE4F4FC : 0x8FBCD8);
    return Mix(ice, Rgb(0x5F93BE), (y - ridge) / 30.0f);
  }
  return std::nullopt;
}

bool Icicle(float x, float y) {
  constexpr float kIcicles[][3] = {{8, 3.0f, 7}, {14, 2.2f, 4}, {36, 2.2f, 5}, {42, 3.0f, 8}};  // x, width, length
  for (const auto& icicle : kIcicles) {
    // Runs from 0 at the tile's top edge to 1 at the tip, narrowing the icicle evenly. The first
    // one, 3 wide and 7 long, has a half-width of 0.75 at y = 4.5.
    const float depth = (y - 1.0f) / icicle[2];
    if (depth >= 0 && depth < 1 && std::fabs(x - icicle[0]) < icicle[1] * 0.5f * (1 - depth)) return true;
  }
  return false;
}

bool Flame(float x, float y) {
  const float dx = x - 25.0f, dy = y - 30.0f;
  // The lower part is a half disc of radius about 2.45; the upper part tapers to a point 6 units
  // up, starting at 2.4 so that the two join.
  if (dy >= 0) return dx * dx + dy * dy < 6.0f;
  return dy > -6.0f && std::fabs(dx) < 2.4f * (1.0f + dy / 6.0f);
}

std::optional<Colour> Lantern(float x, float y) {
  // Folds the right half onto the left, so each part needs one width test. The first match wins:
  // the handle's ring covers the snow where they overlap.
  const float dx = std::fabs(x - 25.0f);
  if (y < 18.0f && std::fabs(Distance(x, y, 25.0f, 15.0f) - 3.3f) < 1.1f) return Rgb(0xD9A441);  // handle
  if (y >= 17.0f && y < 18.8f && dx < 6.0f) return Rgb(0xF4FBFF);                               // snow on the cap
  if (y >= 18.8f && y < 21.5f && dx < 5.0f + (y - 18.8f)) return Rgb(0x7A4E1E);                 // cap
  if (y >= 21.5f && y < 36.0f && dx < 7.5f) {
    if (dx > 5.5f) return Rgb(0x6B4318);  // frame
    // Must come before the gradient, which fills the whole window.
    if (Flame(x, y)) return Rgb(0xFFFFF0);
    return Mix(Rgb(0xFFF1A0), Rgb(0xFF9A30), Distance(x, y, 25.0f, 29.0f) / 8.0f);
  }
  if (y >= 36.0f && y < 39.5f && dx < 8.5f) return Rgb(0x7A4E1E);  // base
  return std::nullopt;
}

Colour Scene(float x, float y) {
  // Returning here keeps the glow below from tinting the lantern itself.
  if (const auto lantern = Lantern(x, y)) return *lantern;
  Colour colour = Mix(Rgb(0x0A1730), Rgb(0x1B4A73), y / 50.0f);
  if (const auto glacier = Glacier(x, y)) colour = *glacier;
  if (Icicle(x, y)) colour = Rgb(0xE8F6FF);
  // Warm lantern light over the ice and the night.
  const float glow = std::max(0.0f, 1.0f - Distance(x, y, 25.0f, 29.0f) / 21.0f);
  // Squaring softens the fade: 10.5 units away glow is 0.5 and the share of warm light 0.2; from
  // 21 units on it is 0.
  return Mix(colour, Rgb(0xFFB347), 0.8f * glow * glow);
}

// Each pixel averages 4 x 4 samples, so the edges stay smooth when the
// icon is shown small.
std::uint32_t Pixel(int px, int py) {
  constexpr int kSamples = 4;
  Colour sum{0, 0, 0};
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const float x = px + (sx + 0.5f) / kSamples, y = py + (sy + 0.5f) / kSamples;
      if (!InsideTile(x, y)) continue;
      const Colour c = Scene(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++inside;
    }
  }
  // Fully transparent, and it keeps the division below from dividing by zero.
  if (inside == 0) return 0;
  // Divides by the samples inside, not by 16, so edge pixels keep their full colour and only alpha
  // drops: 8 samples inside give 127.
  const auto channel = [inside](float total) { return static_cast<std::uint32_t>(std::lround(total / inside)); };
  const std::uint32_t alpha = static_cast<std::uint32_t>(inside * 255 / (kSamples * kSamples));
  return alpha << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
}

}  // namespace

IconPixels DrawIcon() {
  IconPixels pixels{};
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) pixels[y * kIconSize + x] = Pixel(x, y);
  }
  return pixels;
}

}  // namespace gv
