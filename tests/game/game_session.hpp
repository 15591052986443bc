#pragma once
// A game on the headless back end, driven like a transcript: keys in, screen
// rows out.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/world.hpp"
#include "platform/cp1252.hpp"
#include "platform/headless/headless.hpp"

namespace gv::game_test {

class GameSession {
 public:
  explicit GameSession(double time_of_day_at_start = headless::Session::kNoon);

  // Runs the game up to the prologue's key wait.
  GameSession& ShowPrologue();
  // Closes the prologue: the first prompt is then up, in room 1.
  GameSession& Start();
  // Types a line and Enter at the prompt, and lets the game take it.
  GameSession& Enter(std::string_view command);
  // One key press (a letter), as the text screens and endings wait for.
  GameSession& PressKey();
  // Walks the shortest way from the room the walk last ended in (room 1 at
  // first) to `room`.
  GameSession& WalkTo(int room);

  // The name in the room heading on the screen, or "" when none is shown.
  std::string ShownRoom() const;

  headless::Session session;

 private:
  int room_ = 1;
};

// The shortest route between two rooms, as the directions to type.
std::vector<Direction> ShortestRoute(int from, int to);
char DirectionLetter(Direction direction);

// Rows 12 to 14 of the main screen for a compass showing `letters` (of N,
// W, E and S), as the screen dump shows them.
std::array<std::string, 3> CompassRows(std::string_view letters);

// A stored line as the screen dump shows it: UTF-8, trailing blanks removed.
std::string Shown(std::string_view cp1252_line);
std::string TrimRight(std::string text);

}  // namespace gv::game_test
