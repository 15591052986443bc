/*
 * Carries out one turn's typed command: prompt, timed read, clean-up, then a walk through a fixed
 * table of tests. Each row joins accepted phrases, a condition on the game state and an effect,
 * and the effect runs when both phrase and condition hold. Effects work on the shared Game, so the
 * conditions of later rows see what an earlier one changed.
 */
#include "game/commands.hpp"

#include <algorithm>
#include <array>

#include "game/screens.hpp"
#include "game/text_lines.hpp"
#include "game/timed_input.hpp"
#include "game/world.hpp"

namespace gv {

namespace {

constexpr std::string_view kPrompt = "> ";
constexpr std::string_view kTakeMessage = "-You take the Key Card.";

// With kNextTest one line can set off several rows: EXAMINE KEYCARD, typed in kKeycardRoom with
// the card already carried, shows the carried page and then the one in the snow.
enum class AfterTest { kNextTest, kReturnToTurnLoop };

struct CommandTest {
  std::array<std::string_view, 4> phrases;  // unused slots empty
  bool (*condition)(const GameState& state);
  // A plain function pointer, so a lambda in the table must capture nothing. Effects that end the
  // program have no return statement to deduce from, so their lambdas spell out AfterTest.
  AfterTest (*effect)(Game& game);

  // Unused slots are skipped because an empty command line equals an empty slot; without that
  // check, pressing Enter alone would match the HELP row, which has two slots free.
  bool Matches(std::string_view command_line) const {
    return std::any_of(phrases.begin(), phrases.end(),
                       [command_line](std::string_view phrase) { return !phrase.empty() && phrase == command_line; });
  }
};

// HandleCommand calls condition without a null check, so a row with no condition of its own needs
// this.
bool Always(const GameState&) { return true; }

AfterTest Move(Game& game, Direction direction) {
  const int destination = ExitOf(game.state.current_room, direction);
  if (destination == kNoExit) return AfterTest::kNextTest;
  game.state.current_room = destination;
  return AfterTest::kReturnToTurnLoop;
}

AfterTest Examine(Game& game, ExamineSubject subject) {
  ExamineScreen(game.screen, subject);
  return AfterTest::kNextTest;
}

AfterTest TakeKeycard(Game& game) {
  // Makes this row's own condition false from now on, and DescribeRoom stops printing the card's
  // line.
  game.state.has_keycard = true;
  game.screen.PrintText(kTakeMessage, LineEnd::kYes);
  // The next turn clears the screen at once; hold the message until a key.
  KeyWait(game.screen);
  return AfterTest::kNextTest;
}

// Tested in this order, every one of them, every turn; a move that happens
// ends the turn. The quit and winning effects never return.
constexpr std::array<CommandTest, 15> kCommandTable = {{
    {{"END", "QUIT", "EXIT", "Q"}, Always, [](Game& game) -> AfterTest { FarewellScreen(game.screen); }},
    {{"HELP", "H"}, Always, [](Game& game) { HelpScreen(game.screen); return AfterTest::kNextTest; }},
    {{"INVENTORY", "INV", "ITEMS", "I"}, Always,
     [](Game& game) { InventoryScreen(game); return AfterTest::kNextTest; }},
    {{"GO NORTH", "NORTH", "N"}, Always, [](Game& game) { return Move(game, Direction::kNorth); }},
    {{"GO EAST", "EAST", "E"}, Always, [](Game& game) { return Move(game, Direction::kEast); }},
    {{"GO SOUTH", "SOUTH", "S"}, Always, [](Game& game) { return Move(game, Direction::kSouth); }},
    {{"GO WEST", "WEST", "W"}, Always, [](Game& game) { return Move(game, Direction::kWest); }},
    {{"EXAMINE LANTERN"}, [](const GameState& state) { return state.has_lantern; },
     [](Game& game) { return Examine(game, ExamineSubject::kLantern); }},
    {{"EXAMINE PICKAXE"}, [](const GameState& state) { return state.has_pickaxe; },
     [](Game& game) { return Examine(game, ExamineSubject::kPickaxe); }},
    {{"EXAMINE KEYCARD"}, [](const GameState& state) { return state.has_keycard; },
     [](Game& game) { return Examine(game, ExamineSubject::kCarriedKeycard); }},
    {{"EXAMINE KEYCARD"}, [](const GameState& state) { return state.current_room == kKeycardRoom; },
     [](Game& game) { return Examine(game, ExamineSubject::kKeycardInSnow); }},
    {{"EXAMINE HOLOGRAM"}, [](const GameState& state) { return state.current_room == kHologramRoom; },
     [](Game& game) { return Examine(game, ExamineSubject::kHologramExamined); }},
    {{"TALK TO HOLOGRAM"}, [](const GameState& state) { return state.current_room == kHologramRoom; },
     [](Game& game) { return Examine(game, ExamineSubject::kHologramTalk); }},
    {{"TAKE KEYCARD"}, [](const GameState& state) { return state.current_room == kKeycardRoom && !state.has_keycard; },
     TakeKeycard},
    {{"USE KEY CARD", "USE KEYCARD"},
     [](const GameState& state) { return state.current_room == kStorageRoom && state.has_keycard; },
     [](Game& game) -> AfterTest { VictoryScreen(game.screen); }},
}};

}  // namespace

std::string NormaliseCommand(std::string_view line) {
  std::string command;
  for (char character : line) command.push_back(UpperCase(character));
  // On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  command.erase(command.find_last_not_of(' ') + 1);
  command.erase(0, command.find_first_not_of(' '));
  return command;
}

void HandleCommand(Game& game) {
  game.screen.PrintText(kPrompt, LineEnd::kNo);
  game.state.command_line = NormaliseCommand(ReadTimedCommand(game));
  for (const CommandTest& test : kCommandTable) {
    // A line that no row matches runs through the loop and ends the turn without a message.
    if (!test.Matches(game.state.command_line) || !test.condition(game.state)) continue;
    if (test.effect(game) == AfterTest::kReturnToTurnLoop) return;
  }
}

}  // namespace gv
