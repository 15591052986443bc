// Start-up, the prologue and the first turn's screen, row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screen_texts.hpp"
#include "game_session.hpp"

namespace gv::game_test {
namespace {

// Index 0 is row 1, so each index in the tests below is one less than its screen row.
std::vector<std::string> EmptyRows() { return std::vector<std::string>(30); }

TEST(StartUp, SetsTheWindowAndShowsThePrologueRowByRow) {
  GameSession game;
  // Stops at the prologue's key wait; Start would close the screen that is checked here.
  game.ShowPrologue();
  EXPECT_EQ(game.session.WindowTitle(), "Glaciera Vendoth - v1.0");
  EXPECT_TRUE(game.session.IconSet());

  std::vector<std::string> expected = EmptyRows();
  expected[4] = "__Prologue" + std::string(69, '_');
  // The nine lines of the first block fill rows 7 to 15. The second block's two lines follow on
  // rows 17 and 18, and the closing line stands on row 20.
  for (std::size_t i = 0; i < kPrologueFirstLines.size(); ++i) expected[6 + i] = Shown(kPrologueFirstLines[i].View());
  for (std::size_t i = 0; i < kPrologueSecondLines.size(); ++i) {
    expected[16 + i] = Shown(kPrologueSecondLines[i].View());
  }
  expected[19] = " Press 'Enter' to Begin Your Descent into the Glaciera Vendoth.";
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(game.session.PresentedRow(row), expected[row - 1]) << "row " << row;
}

TEST(FirstTurn, ShowsHeaderRoomOneAndPromptRowByRow) {
  GameSession game;
  game.Start();

  std::vector<std::string> expected = EmptyRows();
  // 31 blanks put the 14 characters of the clock in columns 32 to 45. It reads 120: 0 because no
  // time has passed since the start.
  expected[1] = std::string(31, ' ') + " [   120: 0  ]";
  expected[5] = "            +----------------------------+";
  expected[6] = "            ¦     GLACIERA VENDOTH       ¦";
  expected[7] = "            +----------------------------+";
  expected[12] = "][][][][][][][][][][][][][][][][][]   + E ][][][][][][][][][][][][][][][][][][][";
  expected[13] = std::string(38, ' ') + "S";
  expected[15] = "If you are stuck just type HELP.";
  // The name with its two underscores takes 20 columns and 60 more fill the row to 80. Room 1 has
  // six text lines, on rows 19 to 24, which puts the separator on row 25 and the prompt on row 26;
  // a room with fewer lines has both further up.
  expected[17] = "__Snow-Covered Ridge" + std::string(60, '_');
  expected[18] = "    You're standing atop a snow-covered ridge. The wind howls fiercely, sending";
  expected[19] = "    plumes of snow swirling into the sky like ghostly phantoms. From here, you";
  expected[20] = "    can barely make out the darker outline of a distant ice field to the north.";
  expected[21] = "    The ground beneath you feels treacherously soft, as though hiding something";
  expected[22] = "    from view. Snow crunches underfoot, unnervingly loud in the vast, empty";
  expected[23] = "    silence of the Arctic night.";
  expected[24] = std::string(80, '_');
  expected[25] = ">";
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(game.session.PresentedRow(row), expected[row - 1]) << "row " << row;
  // The clock takes exactly columns 32 to 45.
  EXPECT_EQ(game.session.FullRow(2).substr(31, 14), " [   120: 0  ]");
  // FullRow keeps trailing blanks, so this also checks the two cells after the prompt sign, which
  // the trimmed comparison above cannot see.
  EXPECT_EQ(game.session.FullRow(26).substr(0, 3), ">  ");
  const std::string compass = game.session.FullRow(13);
  // The compass row is plain ASCII, so its byte count and offsets equal screen columns.
  EXPECT_EQ(compass.size(), 80u);
  EXPECT_EQ(compass.substr(36, 5), "  + E") << "W blank in column 37, plus in 39, E in 41";
}

}  // namespace
}  // namespace gv::game_test
