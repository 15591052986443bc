/*
 * Turns character cells into pixels, using a copy of the last painted frame to find what differs.
 * Refresh fetches a picture and hands it to Paint, which skips equal rows, draws the changed cells
 * and joins neighbours into rectangles. Both return a reference to the same member list, so the
 * next call overwrites the earlier result.
 */
#include "platform/sdl/frame_presenter.hpp"

#include <cstring>

#include "platform/font/glyphs.hpp"
#include "platform/text_screen.hpp"

namespace gv {

namespace {

// Padding bytes could differ between equal cells and make memcmp report a change; a size of 3
// rules them out.
static_assert(sizeof(Cell) == 3, "rows of cells are compared as bytes");

// For each glyph row byte, its 8 pixels as all-ones (ink) or zero (paper),
// so a pixel is paper ^ ((ink ^ paper) & mask): no branches, vectorisable.
struct InkMasks {
  std::uint32_t of[256][kGlyphWidth];
  constexpr InkMasks() : of{} {
    for (int bits = 0; bits < 256; ++bits) {
      // The highest bit is the leftmost pixel: 0xC0 gives two ink masks, then six of paper.
      for (int bit = 0; bit < kGlyphWidth; ++bit) of[bits][bit] = (bits & (0x80 >> bit)) ? ~0u : 0u;
    }
  }
};
constexpr InkMasks kInkMasks;

bool SameRow(const Frame& a, const Frame& b, int row) {
  const std::size_t first = static_cast<std::size_t>(row) * kScreenColumns;
  return std::memcmp(&a[first], &b[first], kScreenColumns * sizeof(Cell)) == 0;
}

}  // namespace

FramePresenter::FramePresenter(PixelBuffer target, const PixelColours& colours)
    : target_(target), colours_(colours) {
  // A row holds at most 40 separate runs, so the list never has to grow while painting.
  changed_.reserve(kCellCount);
}

void FramePresenter::RepaintAll(PixelBuffer target) {
  target_ = target;
  // The new buffer need not hold the old picture, so comparing with shown_ would leave gaps.
  shown_valid_ = false;
}

const std::vector<PixelRect>& FramePresenter::Refresh(const TextScreen& screen) {
  if (!screen.TakeFrame(taken_, taken_version_)) {
    changed_.clear();
    return changed_;
  }
  return Paint(taken_);
}

const std::vector<PixelRect>& FramePresenter::Paint(const Frame& frame) {
  changed_.clear();
  for (int row = 0; row < kScreenRows; ++row) {
    if (shown_valid_ && SameRow(frame, shown_, row)) continue;
    // One rectangle per run of changed cells in the row.
    int run_start = -1;
    // Runs one step past the last column, where `changed` is false, to close a run that reaches
    // the right edge. The column test comes first because in the last row that index lies outside
    // the frame.
    for (int column = 0; column <= kScreenColumns; ++column) {
      const int index = row * kScreenColumns + column;
      const bool changed = column < kScreenColumns && (!shown_valid_ || !(frame[index] == shown_[index]));
      if (changed) {
        PaintCell(index, frame[index]);
        if (run_start < 0) run_start = column;
      } else if (run_start >= 0) {
        // With glyphs 8 wide and 16 high, changed columns 3 to 5 of row 2 give x 24, y 32, width
        // 24, height 16.
        changed_.push_back(PixelRect{run_start * kGlyphWidth, row * kGlyphHeight,
                                     (column - run_start) * kGlyphWidth, kGlyphHeight});
        run_start = -1;
      }
    }
  }
  // With no changed cell the two frames are already equal, so the copy is spared.
  if (!changed_.empty() || !shown_valid_) shown_ = frame;
  shown_valid_ = true;
  return changed_;
}

void FramePresenter::PaintCell(int index, const Cell& cell) {
  const Glyph& glyph = kGlyphTable[cell.glyph];
  // The mask keeps any cell value within the 16 colours.
  const std::uint32_t paper = colours_[cell.background & 15];
  const std::uint32_t ink_flip = colours_[cell.foreground & 15] ^ paper;
  const int x = (index % kScreenColumns) * kGlyphWidth;
  const int y = (index / kScreenColumns) * kGlyphHeight;
  for (int row = 0; row < kGlyphHeight; ++row) {
    std::uint32_t* pixel = target_.pixels + (y + row) * target_.pitch + x;
    const std::uint32_t* mask = kInkMasks.of[glyph[row]];
    for (int bit = 0; bit < kGlyphWidth; ++bit) pixel[bit] = paper ^ (ink_flip & mask[bit]);
  }
}

}  // namespace gv
