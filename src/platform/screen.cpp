/*
 * Writes text into page 0 at a cursor counted from 1, clamping positions and colours that are out
 * of range. Print decides whether the text needs a fresh row, then PutGlyph stores each byte and
 * calls NewLine, which may scroll. A row filled to column 80 is only marked in row_full_, so
 * nothing scrolls until more output comes. Page 1 changes only through CopyPage.
 */
#include "platform/screen.hpp"

#include <algorithm>

namespace gv {

namespace {
// Does no range check, so callers clamp first: (1, 1) gives 0 and (30, 80) gives 2399.
int CellIndex(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
std::uint8_t PaletteIndex(int colour) { return static_cast<std::uint8_t>(std::clamp(colour, 0, 15)); }
}  // namespace

ScreenModel::ScreenModel() { Clear(); }

void ScreenModel::SetColours(int foreground, int background) {
  foreground_ = PaletteIndex(foreground);
  background_ = PaletteIndex(background);
}

Cell ScreenModel::Blank() const { return Cell{' ', foreground_, background_}; }

void ScreenModel::Clear() {
  pages_[0].fill(Blank());
  MoveCursor(1, 1);
}

void ScreenModel::ClearRow(int row) {
  row = std::clamp(row, 1, kScreenRows);
  auto begin = pages_[0].begin() + CellIndex(row, 1);
  std::fill(begin, begin + kScreenColumns, Blank());
}

const Cell& ScreenModel::At(int row, int column) const {
  return pages_[0][CellIndex(std::clamp(row, 1, kScreenRows), std::clamp(column, 1, kScreenColumns))];
}

void ScreenModel::MoveCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  row_full_ = false;
}

void ScreenModel::CopyPage(int from, int to) { pages_[PageIndex(to)] = pages_[PageIndex(from)]; }

void ScreenModel::Print(std::string_view text, bool line_end) {
  const bool starts_inside_row = column_ > 1 || row_full_;
  // From column 70, 11 characters end at column 80 and stay; 12 would end at 81, so the whole text
  // moves down. Text starting in column 1 is split by PutGlyph instead.
  const int last_column = column_ + static_cast<int>(text.size()) - 1;
  if (!text.empty() && starts_inside_row && (row_full_ || last_column > kScreenColumns)) NewLine();
  for (char byte : text) PutGlyph(static_cast<std::uint8_t>(byte));
  // After exactly 80 characters this takes the pending wrap, so no blank row follows.
  if (line_end) NewLine();
}

void ScreenModel::PutGlyph(std::uint8_t glyph) {
  if (row_full_) {
    // The end-of-program row keeps its first 80 characters and moves nothing.
    if (row_ == kScreenRows) return;
    NewLine();
  }
  pages_[0][CellIndex(row_, column_)] = Cell{glyph, foreground_, background_};
  if (column_ == kScreenColumns) {
    row_full_ = true;
  } else {
    ++column_;
  }
}

void ScreenModel::NewLine() {
  column_ = 1;
  row_full_ = false;
  if (row_ < kLastScrollingRow) {
    ++row_;
  } else if (row_ == kLastScrollingRow) {
    ScrollUp();
  }
}

void ScreenModel::ScrollUp() {
  Frame& page = pages_[0];
  auto row_start = [&page](int row) { return page.begin() + CellIndex(row, 1); };
  // Source and target overlap; copying forwards is right because the target lies earlier. The end
  // is exclusive, so row 30 stays untouched.
  std::copy(row_start(2), row_start(kLastScrollingRow + 1), row_start(1));
  std::fill(row_start(kLastScrollingRow), row_start(kLastScrollingRow + 1), Blank());
}

}  // namespace gv
