/*
 * Sets up a fresh game, then alternates without end between drawing the main screen and handling
 * one command. GameMain owns the Game object for the whole run; StartUp must fill its state, the
 * exit hint table and the deadline included, before the first drawing. The compass is drawn from
 * the words of the current room's hint, not from the move table. The loop has no exit of its own,
 * so a run ends inside one of the calls it makes.
 */
#include <array>
#include <string_view>

#include "game/commands.hpp"
#include "game/game.hpp"
#include "game/rooms.hpp"
#include "game/screens.hpp"
#include "game/text_lines.hpp"
#include "game/turn_loop.hpp"
#include "game/world.hpp"

namespace gv {

namespace {

constexpr std::string_view kWindowTitle = "Glaciera Vendoth";
constexpr std::string_view kTitleSeparator = " - ";
constexpr std::string_view kVersion = "v1.0";

constexpr Cp1252Line kTitleBoxEdge = ToCp1252Line("            +----------------------------+");
constexpr Cp1252Line kTitleBoxMiddle = ToCp1252Line("            ¦     GLACIERA VENDOTH       ¦");
// Sizes count cells after conversion: the broken bar takes two bytes in UTF-8 but one here.
static_assert(kTitleBoxEdge.size == 42 && kTitleBoxMiddle.size == 42);

constexpr std::string_view kHelpLine = "If you are stuck just type HELP.";

// The compass: N and S in column 39 under and over the plus sign, W and E
// two columns either side of it, in a row of "][" pairs.
constexpr Cp1252Line kCompassIndent = RunOf(' ', 38);
constexpr std::string_view kCompassLeftRun = "][][][][][][][][][][][][][][][][][] ";
constexpr std::string_view kCompassCentre = " + ";
constexpr std::string_view kCompassRightRun = " ][][][][][][][][][][][][][][][][][][][";
// The two 1s are the W and E cells.
static_assert(kCompassLeftRun.size() + 1 + kCompassCentre.size() + 1 + kCompassRightRun.size() == 80);

void TitleBox(TextScreen& screen) {
  PrintLine(screen, kTitleBoxEdge.View());
  PrintLine(screen, kTitleBoxMiddle.View());
  PrintLine(screen, kTitleBoxEdge.View());
}

// A case-sensitive substring search is enough because no direction word occurs inside another.
bool HintNames(std::string_view hint, std::string_view direction_word) {
  return hint.find(direction_word) != std::string_view::npos;
}

// Gives one cell either way, so a closed direction does not shift the rest of the row.
std::string_view LetterOrBlank(std::string_view hint, std::string_view direction_word, std::string_view letter) {
  return HintNames(hint, direction_word) ? letter : " ";
}

void CompassRose(Game& game) {
  TextScreen& screen = game.screen;
  // Indexed by the room number itself, with no range check, so current_room must be a valid room.
  const std::string_view hint = game.state.exit_hints[static_cast<std::size_t>(game.state.current_room)];
  screen.PrintText(kCompassIndent.View(), LineEnd::kNo);
  // With the room 1 hint "EAST OR SOUTH" this row stays empty but is still printed, and E and S
  // show below.
  PrintLine(screen, HintNames(hint, "NORTH") ? "N" : "");
  screen.PrintText(kCompassLeftRun, LineEnd::kNo);
  screen.PrintText(LetterOrBlank(hint, "WEST", "W"), LineEnd::kNo);
  screen.PrintText(kCompassCentre, LineEnd::kNo);
  screen.PrintText(LetterOrBlank(hint, "EAST", "E"), LineEnd::kNo);
  // The row is now full, so this line end moves on by one row only.
  PrintLine(screen, kCompassRightRun);
  screen.PrintText(kCompassIndent.View(), LineEnd::kNo);
  PrintLine(screen, HintNames(hint, "SOUTH") ? "S" : "");
}

void StartUp(Game& game) {
  TextScreen& screen = game.screen;
  GameState& state = game.state;
  std::string title;
  title.append(kWindowTitle).append(kTitleSeparator).append(kVersion);
  screen.SetWindowTitle(title);
  state.current_room = 1;
  screen.SelectTextScreen();
  screen.SetColours(kBrightWhite, kBlack);
  screen.ClearScreen();
  screen.SetWindowIcon();
  state.has_lantern = true;
  state.has_pickaxe = true;
  state.has_keycard = false;
  state.time_limit.minutes = 120;
  state.time_limit.extra_seconds = 0;
  // 0 + 120 * 60 gives 7200 seconds.
  state.time_limit.total = state.time_limit.extra_seconds + state.time_limit.minutes * 60;
  FillExitHintTable(state.exit_hints);
  PrologueScreen(screen);
  // The clock starts only now, however long the prologue stayed up.
  state.deadline = ClockReading(game) + state.time_limit.total;
}

[[noreturn]] void TurnLoop(Game& game) {
  for (;;) {
    DrawMainScreen(game);
    HandleCommand(game);
  }
}

}  // namespace

void DrawMainScreen(Game& game) {
  TextScreen& screen = game.screen;
  screen.ClearScreen();
  PrintEmptyLines(screen, 5);
  TitleBox(screen);
  PrintEmptyLines(screen, 3);
  CompassRose(game);
  PrintEmptyLines(screen, 1);
  PrintLine(screen, kHelpLine);
  PrintEmptyLines(screen, 1);
  DescribeRoom(game);
}

void GameMain(TextScreen& screen) {
  Game game{screen, GameState{}};
  StartUp(game);
  TurnLoop(game);
}

}  // namespace gv
