// The countdown against the clock: when it starts, what counts, midnight.
#include <gtest/gtest.h>

#include <string>

#include "game_session.hpp"

namespace gv::game_test {
namespace {

std::string ClockOf(const GameSession& game) { return game.session.FullRow(2).substr(31, 14); }
bool GameOverShown(const GameSession& game) { return game.session.Row(1).rfind("__Game Over", 0) == 0; }

TEST(Countdown, StartsWithTheFullTimeHoweverLongThePrologueStayedUp) {
  GameSession game;
  game.ShowPrologue();
  game.session.Wait(3600);
  game.Start();
  EXPECT_EQ(ClockOf(game), " [   120: 0  ]");
  game.session.Wait(61).Run();
  EXPECT_EQ(ClockOf(game), " [   118:59  ]");
}

TEST(Countdown, TimeOnATextScreenCounts) {
  GameSession game;
  game.Start().Enter("help");
  game.session.Wait(3610);
  game.PressKey();
  EXPECT_EQ(ClockOf(game).substr(0, 9), " [    59:") << ClockOf(game);
  game.Enter("examine lantern");
  game.session.Wait(3600);
  game.PressKey();
  EXPECT_TRUE(GameOverShown(game)) << "the first pass of the next prompt finds the time up";
  EXPECT_EQ(game.session.Row(2), "") << "and the game-over screen shows no clock";
}

TEST(Countdown, AnEnterInThePassThatFindsTheTimeUpIsLost) {
  // The prompt comes up at 0 s and passes follow every 1/30 s. The clock
  // reads in tenths, so the first pass to find the time up is the one at
  // 7199.967 s: an Enter pressed at 7199.95 s is taken in that very pass.
  struct Case {
    double enter_at;
    bool game_over;
  };
  for (const Case& c : {Case{7199.9, false}, Case{7199.95, true}}) {
    GameSession game;
    game.Start();
    const double now = game.session.Now();
    game.session.Type("quit").Wait(c.enter_at - now).Type("\r").Run();
    EXPECT_EQ(GameOverShown(game), c.game_over) << "Enter at " << c.enter_at << " s";
    EXPECT_EQ(game.session.Row(3).rfind(" Thank you for playing", 0) == 0, !c.game_over);
  }
}

TEST(Countdown, CarriesOnAcrossMidnight) {
  GameSession game(23.5 * 3600);
  game.Start();
  game.session.Wait(3600).Run();
  EXPECT_EQ(ClockOf(game), " [    60: 0  ]") << "half past midnight";
  game.session.Wait(3599).Run();
  EXPECT_FALSE(GameOverShown(game));
  EXPECT_EQ(ClockOf(game), " [     0: 1  ]");
  game.session.Wait(1).Run();
  EXPECT_TRUE(GameOverShown(game)) << "120 minutes after the start, at 01:30";
}

}  // namespace
}  // namespace gv::game_test
