// The three endings: each screen row by row, then one new key closes the
// program with exit code 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screen_texts.hpp"
#include "game_session.hpp"

namespace gv::game_test {
namespace {

using Rows = std::vector<std::string>;

// Builds a full expected screen from the rows that hold text. Row numbers count from 1, so row 22
// goes to index 21, and rows not given stay empty. Row 30 is written last and replaces whatever a
// caller put there.
Rows ScreenOf(std::vector<std::pair<int, std::string>> rows) {
  Rows screen(30);
  for (auto& [row, text] : rows) screen[static_cast<std::size_t>(row - 1)] = std::move(text);
  screen[29] = "Press any key to continue";
  return screen;
}

// Puts stored lines on consecutive rows from first_row, counted from 1. The index is not checked,
// so the block must end by row 30.
template <std::size_t N>
void PlaceLines(Rows& screen, int first_row, const std::array<Cp1252Line, N>& lines) {
  for (std::size_t i = 0; i < N; ++i) screen[static_cast<std::size_t>(first_row - 1) + i] = Shown(lines[i].View());
}

Rows FarewellRows() {
  return ScreenOf({{1, std::string(79, '_')},
                   {3, " Thank you for playing -Glaciera Vendoth-. Until next time, the evil shall"},
                   {4, " return."},
                   {6, std::string(79, '_')}});
}

// The heading is filled to 79 columns: 11 characters of "__Game Over" and 68 underscores. The
// wording is spelled out here, so a change to the game's text needs the same change in these rows.
Rows GameOverRows() {
  return ScreenOf({{1, "__Game Over" + std::string(68, '_')},
                   {3, " The frigid silence settles around you, wrapping tighter as the darkness"},
                   {4, " encroaches. Your strength has waned, swallowed by the merciless cold of the"},
                   {5, " Arctic wasteland. The biting wind howls one final, lonely note, drowning your"},
                   {6, " last thoughts in endless, icy void."},
                   {8, " Your fate is sealed, and now, it is only a matter of time before you, too,"},
                   {9, " become a whisper in the shadows, lost to the endless dark."},
                   {11, " Press 'Enter' to Begin Your Descent back into reality."}});
}

// The three story blocks come from the stored texts, so this test checks where they stand, while
// their layout is checked in the layout tests. With 6, 6 and 4 lines they fill rows 3 to 8, 10 to
// 15 and 17 to 20, leaving one empty row after each.
Rows VictoryRows() {
  Rows screen = ScreenOf({{1, "__Congratulations!" + std::string(61, '_')},
                          {22, " Thank you for playing. -Glaciera Vendoth-"},
                          {24, " The Quorvendalith"}});
  PlaceLines(screen, 3, kVictoryFirstLines);
  PlaceLines(screen, 10, kVictorySecondLines);
  PlaceLines(screen, 17, kVictoryThirdLines);
  return screen;
}

// play starts at the first prompt in room 1 and must leave the ending on the screen; screen builds
// the rows expected there.
struct EndingCase {
  const char* name;
  std::function<void(GameSession&)> play;
  std::function<Rows()> screen;
};

class Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Ending, ShowsItsScreenAndClosesOnOneNewKey) {
  const EndingCase& ending = GetParam();
  GameSession game;
  game.Start();
  ending.play(game);
  const Rows expected = ending.screen();
  // All 30 rows are compared, the empty ones included, so anything left over from the room drawn
  // before shows up as a failure.
  for (int row = 1; row <= 30; ++row) {
    EXPECT_EQ(game.session.PresentedRow(row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  // The keys of the command that led here never close it, nor does a
  // modifier alone.
  ASSERT_FALSE(game.session.Ended());
  game.session.Tap(SpecialKey::kShift).Tap(SpecialKey::kCtrl).Run();
  ASSERT_FALSE(game.session.Ended());
  game.PressKey();
  EXPECT_TRUE(game.session.Ended());
  EXPECT_EQ(game.session.ExitCode(), 0);
}

// The clock starts at 120 minutes, so waiting 7200 seconds uses it up exactly at the prompt.
INSTANTIATE_TEST_SUITE_P(
    EveryEnding, Ending,
    ::testing::Values(
        EndingCase{"Farewell", [](GameSession& game) { game.Enter("quit"); }, FarewellRows},
        EndingCase{"GameOver", [](GameSession& game) { game.session.Wait(7200).Run(); }, GameOverRows},
        EndingCase{"GameOverAfterATextScreen",
                   [](GameSession& game) {
                     // Here the time runs out while the inventory is up. The key that closes the
                     // inventory brings the game-over screen in place of the room, and must not
                     // count as the key that closes the ending as well.
                     game.Enter("inventory");
                     game.session.Wait(7300);
                     game.PressKey();
                   },
                   GameOverRows},
        EndingCase{"Victory",
                   [](GameSession& game) { game.WalkTo(15).Enter("take keycard").PressKey().WalkTo(43).Enter("use keycard"); },
                   VictoryRows}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gv::game_test
