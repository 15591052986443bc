#pragma once
// The character screen as plain data: 80 x 30 cells, a cursor, two pages,
// and the rules by which printed text wraps and scrolls.

#include <array>
#include <cstdint>
#include <string_view>

namespace gv {

inline constexpr int kScreenRows = 30;
inline constexpr int kScreenColumns = 80;
inline constexpr int kCellCount = kScreenRows * kScreenColumns;
// Printing scrolls rows 1 to 29; row 30 never moves.
inline constexpr int kLastScrollingRow = 29;

struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t foreground = 15;
  std::uint8_t background = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

using Frame = std::array<Cell, kCellCount>;

class ScreenModel {
 public:
  ScreenModel();

  void SetColours(int foreground, int background);
  void Clear();
  void ClearRow(int row);
  void Print(std::string_view text, bool line_end);
  void MoveCursor(int row, int column);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  void CopyPage(int from, int to);

  const Frame& Page(int page) const { return pages_[PageIndex(page)]; }
  const Cell& At(int row, int column) const;

 private:
  static int PageIndex(int page) { return page == 1 ? 1 : 0; }
  void PutGlyph(std::uint8_t glyph);
  void NewLine();
  void ScrollUp();
  Cell Blank() const;

  std::array<Frame, 2> pages_{};
  int row_ = 1;
  int column_ = 1;
  // Set after a character in column 80: the next character or line end
  // starts the next row.
  bool row_full_ = false;
  std::uint8_t foreground_ = 15;
  std::uint8_t background_ = 0;
};

}  // namespace gv
