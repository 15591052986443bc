// The print, wrap and scroll rules of the character screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen.hpp"

namespace gv {
namespace {

// Rows and columns count from 1. On an all-blank row find_last_not_of gives npos, and npos + 1
// wraps to 0, so erase empties the whole string and the row reads as "".
std::string RowText(const ScreenModel& screen, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) text.push_back(static_cast<char>(screen.At(row, column).glyph));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct Position {
  int row;
  int column;
};

// One Print call that starts on row 5 of a new screen. Text that does not fit after the start
// column may begin on a later row, which first_row_used records.
struct PrintCase {
  const char* name;
  int start_column;
  int length;
  bool line_end;
  Position cursor_after;
  int first_row_used;  // row of the text's first character, starting on row 5
};

class PrintRules : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintRules, WrapsAndEndsRowsAsTheScreenDoes) {
  const PrintCase& c = GetParam();
  ScreenModel screen;
  screen.MoveCursor(5, c.start_column);
  screen.Print(std::string(static_cast<std::size_t>(c.length), 'x'), c.line_end);
  EXPECT_EQ(screen.CursorRow(), c.cursor_after.row);
  EXPECT_EQ(screen.CursorColumn(), c.cursor_after.column);
  if (c.length > 0) {
    // Text that left row 5 begins in column 1 of its new row; text that stayed begins at the start
    // column.
    EXPECT_EQ(screen.At(c.first_row_used, c.first_row_used == 5 ? c.start_column : 1).glyph, 'x');
  }
}

// Columns 3 to 80 hold 78 characters, so 78 fit after a prompt, while 79 move whole to row 6 and
// leave the cursor in column 80. With 81, row 6 takes 80, row 7 takes one and the line end leads
// to row 8. A full row does not advance the cursor by itself, so 80 characters with a line end
// reach row 6, not row 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintRules,
    testing::Values(
        PrintCase{"Line79", 1, 79, true, {6, 1}, 5},
        PrintCase{"Line80TakesOneRow", 1, 80, true, {6, 1}, 5},
        PrintCase{"Line81Continues", 1, 81, true, {7, 1}, 5},
        PrintCase{"Text80WithoutLineEndWaitsAtRowEnd", 1, 80, false, {5, 80}, 5},
        PrintCase{"FitsAfterPrompt", 3, 78, false, {5, 80}, 5},
        PrintCase{"TooLongAfterPromptMovesWhole", 3, 79, false, {6, 80}, 6},
        PrintCase{"LongerThanARowMovesWholeThenWraps", 3, 81, true, {8, 1}, 6},
        PrintCase{"EmptyLineEnd", 40, 0, true, {6, 1}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// After 80 characters the cursor still stands in column 80, so the next character must go to row 2
// instead of overwriting the last 'a'.
TEST(ScreenModel, CharacterAfterColumn80StartsNextRow) {
  ScreenModel screen;
  screen.Print(std::string(80, 'a'), false);
  screen.Print("b", true);
  EXPECT_EQ(RowText(screen, 1), std::string(80, 'a'));
  EXPECT_EQ(RowText(screen, 2), "b");
  EXPECT_EQ(screen.CursorRow(), 3);
}

// The line end on row 29 moves "last" up to row 28 and drops "top" from row 1. Row 30 lies outside
// the scrolled area and keeps "bottom".
TEST(ScreenModel, LineEndOnRow29ScrollsRows1To29Only) {
  ScreenModel screen;
  screen.MoveCursor(1, 1);
  screen.Print("top", true);
  screen.MoveCursor(30, 1);
  screen.Print("bottom", false);
  screen.MoveCursor(29, 1);
  screen.Print("last", true);
  EXPECT_EQ(RowText(screen, 1), "");
  EXPECT_EQ(RowText(screen, 28), "last");
  EXPECT_EQ(RowText(screen, 29), "");
  EXPECT_EQ(RowText(screen, 30), "bottom");
  EXPECT_EQ(screen.CursorRow(), 29);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Row 30 takes 80 of the 500 characters and neither wraps nor scrolls, so row 29 keeps its text
// even with a line end.
TEST(ScreenModel, Row30NeverScrollsAndKeepsInsideTheGrid) {
  ScreenModel screen;
  screen.MoveCursor(29, 1);
  screen.Print("above", false);
  screen.MoveCursor(30, 1);
  screen.Print(std::string(500, 'z'), true);
  EXPECT_EQ(RowText(screen, 29), "above");
  EXPECT_EQ(RowText(screen, 30), std::string(80, 'z'));
  EXPECT_EQ(screen.CursorRow(), 30);
}

// From column 40 the text moves whole to row 13. Its 100000 characters make exactly 1250 full
// rows, so the line end scrolls the last one to row 28 and leaves row 29 empty for the cursor.
TEST(ScreenModel, VeryLongTextKeepsCursorInGrid) {
  ScreenModel screen;
  screen.MoveCursor(12, 40);
  screen.Print(std::string(100000, 'q'), true);
  EXPECT_EQ(screen.CursorRow(), 29);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(RowText(screen, 28), std::string(80, 'q'));
}

TEST(ScreenModel, MoveCursorClampsToTheGrid) {
  ScreenModel screen;
  screen.MoveCursor(-3, 500);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.MoveCursor(99, 0);
  EXPECT_EQ(screen.CursorRow(), 30);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// The colours and cursor are set after the page was saved, so copying it back would reveal any
// state restored along with the cells. The final Print shows that both are still the current ones.
TEST(ScreenModel, CopyPageBothWaysKeepsCursorAndColours) {
  ScreenModel screen;
  screen.Print("saved", false);
  screen.CopyPage(0, 1);
  screen.Clear();
  screen.SetColours(4, 1);
  screen.MoveCursor(7, 9);
  screen.CopyPage(1, 0);
  EXPECT_EQ(RowText(screen, 1), "saved");
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 9);
  screen.Print("c", false);
  EXPECT_EQ(screen.At(7, 9).foreground, 4);
  EXPECT_EQ(screen.At(7, 9).background, 1);
}

// The far corner, row 30 and column 80, shows that the fill covers the row that scrolling leaves
// out.
TEST(ScreenModel, ClearFillsWithBackgroundAndHomesCursor) {
  ScreenModel screen;
  screen.SetColours(15, 2);
  screen.MoveCursor(10, 10);
  screen.Clear();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.At(30, 80).background, 2);
  EXPECT_EQ(screen.At(30, 80).glyph, ' ');
}

}  // namespace
}  // namespace gv
