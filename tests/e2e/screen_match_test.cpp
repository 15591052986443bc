// The window's screen must be the headless one everywhere but in the
// countdown's value; what the comparison sets aside must hide no fault.
#include "tests/e2e/screen_match.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/cp1252.hpp"

namespace gv::e2e {
namespace {

// Bright white glyphs on black; '.' is the foreground a blank cell shows.
void SetRow(DecodedScreen& screen, int row, const std::string& text) {
  const auto index = static_cast<std::size_t>(row - 1);
  screen.rows[index] = text;
  // Colours go by cell, not by byte: "¦" takes two bytes in UTF-8 but one cell, and counting bytes
  // would shift all colours after it.
  const std::string cells = Utf8ToCp1252(text);
  std::string foregrounds(80, '.');
  for (std::size_t i = 0; i < cells.size(); ++i) foregrounds[i] = cells[i] == ' ' ? '.' : 'F';
  screen.foregrounds[index] = foregrounds;
}

// Rows 18 and 26 are the same on every screen built here, so cases that change row 26 have text to
// differ from.
DecodedScreen ScreenWithRow2(const std::string& row2) {
  DecodedScreen screen;
  screen.rows.assign(30, "");
  screen.foregrounds.assign(30, std::string(80, '.'));
  screen.backgrounds.assign(30, std::string(80, '0'));
  SetRow(screen, 2, row2);
  SetRow(screen, 18, "__Snow-Covered Ridge______");
  SetRow(screen, 26, "> NORTH");
  return screen;
}

// 31 blanks put the countdown at column 32, where the comparison looks for it. This must stay
// above kPrompt, which is initialised from it.
const std::string kIndent(31, ' ');
const DecodedScreen kPrompt = ScreenWithRow2(kIndent + " [   120: 0  ]");

// One deviation from an expected screen: `change` edits a copy of `expected`, and `same` says
// whether the result must still be accepted.
struct Case {
  const char* name;
  DecodedScreen expected;
  std::function<void(DecodedScreen&)> change;
  bool same;
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

class ScreenMatch : public ::testing::TestWithParam<Case> {};

// The shown screen starts as a copy, so the case's change is the only possible cause of a
// difference. On failure the first one is printed.
TEST_P(ScreenMatch, AcceptsOnlyTheExpectedScreen) {
  const Case& test = GetParam();
  DecodedScreen shown = test.expected;
  test.change(shown);
  const std::vector<std::string> differences = ScreenDifferences(test.expected, shown);
  EXPECT_EQ(differences.empty(), test.same) << (differences.empty() ? "" : differences.front());
}

// The rejected cases each probe an edge of the mask. With "120: 0" at cells 31 to 44, cell 40 is
// the blank before the last digit: its foreground '7' is no '.', so it is not recoloured and
// differs from the bracket's 'F'. The "x" after the countdown is at cell 47, just outside the
// mask. Backgrounds are not masked at all, so cell 35 counts. In the title box cases "VEND" ends
// at cell 30, right before the countdown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenMatch,
    ::testing::Values(
        Case{"Identical", kPrompt, [](DecodedScreen&) {}, true},
        Case{"CountdownOfAnotherValue", kPrompt, [](DecodedScreen& s) { SetRow(s, 2, kIndent + " [    87:36  ]"); },
             true},
        Case{"CountdownWithALeadingZero", kPrompt,
             [](DecodedScreen& s) { SetRow(s, 2, kIndent + " [   119:05  ]"); }, false},
        Case{"CountdownAboveTheTimeLimit", kPrompt,
             [](DecodedScreen& s) { SetRow(s, 2, kIndent + " [   120: 1  ]"); }, false},
        Case{"CountdownOneColumnOff", kPrompt, [](DecodedScreen& s) { SetRow(s, 2, kIndent + "  [   120: 0  ]"); },
             false},
        Case{"CountdownMissing", kPrompt, [](DecodedScreen& s) { SetRow(s, 2, ""); }, false},
        Case{"TextAfterTheCountdown", kPrompt,
             [](DecodedScreen& s) { SetRow(s, 2, kIndent + " [   120: 0  ]  x"); }, false},
        Case{"CountdownInAnotherColour", kPrompt, [](DecodedScreen& s) { s.foregrounds[1][40] = '7'; }, false},
        Case{"CountdownOnAnotherBackground", kPrompt, [](DecodedScreen& s) { s.backgrounds[1][35] = '1'; }, false},
        Case{"AnotherRowDiffers", kPrompt, [](DecodedScreen& s) { SetRow(s, 26, "> NORT"); }, false},
        Case{"AnotherRowInAnotherColour", kPrompt, [](DecodedScreen& s) { s.foregrounds[25][2] = '7'; }, false},
        Case{"BackgroundDiffers", kPrompt, [](DecodedScreen& s) { s.backgrounds[29][79] = '1'; }, false},
        // A long line scrolls the screen up under the countdown.
        Case{"CountdownOverTheScrolledTitleBox", ScreenWithRow2("            ¦     GLACIERA VEND [   119:26  ]"),
             [](DecodedScreen& s) { SetRow(s, 2, "            ¦     GLACIERA VEND [   118:59  ]"); }, true},
        Case{"ScrolledTitleBoxDiffers", ScreenWithRow2("            ¦     GLACIERA VEND [   119:26  ]"),
             [](DecodedScreen& s) { SetRow(s, 2, "            ¦     GLACIERA VENT [   119:26  ]"); }, false},
        // Where the headless screen shows no countdown, row 2 counts in full.
        Case{"NoCountdownExpected", ScreenWithRow2(std::string(79, '_')),
             [](DecodedScreen& s) { SetRow(s, 2, std::string(31, '_') + " [   120: 0  ]" + std::string(34, '_')); },
             false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Only the format is judged here: 1000 minutes and 59 seconds read as 60059, although
// ScreenDifferences would report that as above the limit.
TEST(ScreenMatch, ReadsCountdownsOfTheTimedInputOnly) {
  EXPECT_EQ(CountdownSeconds(" [   120: 0  ]"), 7200);
  EXPECT_EQ(CountdownSeconds(" [     0: 5  ]"), 5);
  EXPECT_EQ(CountdownSeconds(" [  1000:59  ]"), 60059);
  // Refused in turn for seconds of "00", a leading zero in the minutes, 60 seconds, and twice for
  // having 13 characters instead of 14.
  for (const char* text : {" [   120:00  ]", " [  0120: 0  ]", " [   120:60  ]", " [   12: 0  ]", " [   120: 0 ]"}) {
    EXPECT_FALSE(CountdownSeconds(text)) << text;
  }
}

TEST(ScreenMatch, ScreenFilesRoundTripAndNeedThirtyRowsOfThreeLines) {
  const std::string text = ScreenFileText(kPrompt);
  const std::optional<DecodedScreen> read = ParseScreenFile(text);
  ASSERT_TRUE(read);
  EXPECT_TRUE(ScreenDifferences(kPrompt, *read).empty());
  EXPECT_EQ(read->rows[25], "> NORTH");
  // The last background line is 80 digits and a line end. Cutting 82 characters removes it along
  // with the line end before it, so row 30 has only two lines.
  EXPECT_FALSE(ParseScreenFile(text.substr(0, text.size() - 82)));
  // The extra "x" begins a 31st row that has no colour lines.
  EXPECT_FALSE(ParseScreenFile(text + "x\n"));
}

TEST(ScreenMatch, RowPatternsAreExtendedRegularExpressions) {
  // The group and the "?" work as operators only in the extended dialect; in the basic one the
  // parentheses would be plain characters.
  EXPECT_TRUE(RowMatches(kPrompt, 26, "^> N(ORTH)?$"));
  EXPECT_FALSE(RowMatches(kPrompt, 26, "^> N{2,}"));
  // "." would match any row with text, so the false result comes from the row number, one past the
  // last.
  EXPECT_FALSE(RowMatches(kPrompt, 31, "."));
}

}  // namespace
}  // namespace gv::e2e
