// Which keys close the prologue and the text screens, and which never reach
// a command.
#include <gtest/gtest.h>

#include "game_session.hpp"

namespace gv::game_test {
namespace {

bool PrologueShown(const GameSession& game) { return game.session.Row(5).rfind("__Prologue", 0) == 0; }

TEST(Keys, OnlyANewKeyThatTypesSomethingClosesThePrologue) {
  GameSession game;
  // Keys already waiting when the prologue's wait begins.
  game.session.Screen().Keys().PushTyped("a");
  game.session.Screen().Keys().PushTyped("\r");
  game.ShowPrologue();
  EXPECT_TRUE(PrologueShown(game));
  game.session.Tap(SpecialKey::kShift).Tap(SpecialKey::kAlt).Tap(SpecialKey::kCtrl).Run();
  EXPECT_TRUE(PrologueShown(game));
  game.session.Tap(SpecialKey::kF1).Run();
  EXPECT_FALSE(PrologueShown(game));
  EXPECT_EQ(game.ShownRoom(), "Snow-Covered Ridge");
}

TEST(Keys, AnyKeyThatTypesSomethingClosesATextScreen) {
  const char* closing_keys[] = {"\r", "x", "7", "\x1b", "\b", " "};
  for (const char* key : closing_keys) {
    GameSession game;
    game.Start().Enter("help");
    game.session.Tap(SpecialKey::kShift).Run();
    ASSERT_EQ(game.session.Row(18), "PRESS ANY KEY...") << "the Enter of HELP and a Shift leave it up";
    game.session.Type(key).Run();
    EXPECT_EQ(game.ShownRoom(), "Snow-Covered Ridge") << "closed by key " << int{key[0]};
  }
  GameSession arrow;
  arrow.Start().Enter("i");
  arrow.session.Tap(SpecialKey::kUp).Run();
  EXPECT_EQ(arrow.ShownRoom(), "Snow-Covered Ridge");
}

TEST(Keys, KeysTypedBeforeThePromptNeverReachTheCommand) {
  GameSession game;
  // "e" and Enter arrive with the key that closes the help screen.
  game.Start().Enter("help");
  game.session.Type("xe\r").Run();
  EXPECT_EQ(game.ShownRoom(), "Snow-Covered Ridge");
  EXPECT_EQ(game.session.PresentedRow(26), ">");
}

}  // namespace
}  // namespace gv::game_test
