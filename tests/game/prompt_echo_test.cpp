// The line editor's echo at the prompt: what the player sees while typing.
#include <gtest/gtest.h>

#include <string>

#include "game_session.hpp"

namespace gv::game_test {
namespace {

// Room 1's prompt is on row 26, so the typed line starts in column 3.
constexpr int kPromptRow = 26;

TEST(PromptEcho, KeepsLettersAndBlanksAsCapitalsOnly) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"go north", "> GO NORTH"}, {"a1b.c,d-e", "> ABCDE"}, {"ab\b", "> A"},       {"\b\bab", "> AB"},
      {"a\tb\x1b", "> AB"},       {"  a  ", ">   A"},       {"abc\b\b\b\b", ">"},
  };
  for (const Case& c : cases) {
    GameSession game;
    game.Start();
    game.session.Type(c.typed).Run();
    EXPECT_EQ(game.session.PresentedRow(kPromptRow), c.shown) << "typed \"" << c.typed << "\"";
  }
}

TEST(PromptEcho, AHeldKeyRepeats) {
  GameSession game;
  game.Start();
  game.session.Hold('a', 1.0).Run();
  const std::string row = game.session.PresentedRow(kPromptRow);
  EXPECT_GT(row.size(), 4u);
  EXPECT_EQ(row, "> " + std::string(row.size() - 2, 'A'));
  game.session.Hold('\b', 1.0).Run();
  EXPECT_EQ(game.session.PresentedRow(kPromptRow), ">");
}

TEST(PromptEcho, LongLinesMoveWholeThenWrap) {
  struct Case {
    std::size_t letters;
    std::vector<std::string> rows;  // rows 26 on
  };
  const std::string full(80, 'A');
  const Case cases[] = {
      {78, {"> " + std::string(78, 'A'), "", ""}},
      {79, {">", std::string(79, 'A'), ""}},
      {80, {">", full, ""}},
      {81, {">", full, "A"}},
      // The echo's line end on row 29 scrolls the picture up one row.
      {161, {full, full, "A", ""}},
  };
  for (const Case& c : cases) {
    GameSession game;
    game.Start();
    game.session.Type(std::string(c.letters, 'a')).Run();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(game.session.PresentedRow(kPromptRow + static_cast<int>(i)), c.rows[i])
          << c.letters << " letters, row " << kPromptRow + i;
    }
    EXPECT_EQ(game.session.PresentedRow(30), "");
  }
}

TEST(PromptEcho, AThousandLetterLineScrollsAndTheGameGoesOn) {
  GameSession game;
  game.Start();
  game.session.Type(std::string(3000, 'a')).Run();
  // 3,000 letters are 37 full rows and 40 letters; the line end after them
  // scrolls once more, leaving row 29 empty.
  const std::string full(80, 'A');
  for (int row = 1; row <= 27; ++row) {
    if (row == 2) continue;
    EXPECT_EQ(game.session.PresentedRow(row), full) << "row " << row;
  }
  const std::string clock_row = game.session.PresentedRow(2);
  EXPECT_EQ(clock_row.substr(0, 31), std::string(31, 'A'));
  EXPECT_EQ(clock_row.substr(31, 3), " [ ") << "the clock in columns 32 to 45";
  EXPECT_EQ(clock_row.substr(45), std::string(35, 'A'));
  EXPECT_EQ(game.session.PresentedRow(28), std::string(40, 'A'));
  EXPECT_EQ(game.session.PresentedRow(29), "");
  EXPECT_EQ(game.session.PresentedRow(30), "");

  game.Enter("");
  EXPECT_EQ(game.ShownRoom(), "Snow-Covered Ridge");
  EXPECT_EQ(game.session.PresentedRow(kPromptRow), ">");
}

}  // namespace
}  // namespace gv::game_test
