#pragma once
// ReadTimedCommand: the line editor of the prompt, with the countdown on
// row 2. It works in passes, at most 30 a second, and never blocks on the
// keyboard, so the clock keeps running while nothing is typed.

#include <optional>
#include <string>

#include "game/state.hpp"

namespace gv {

// The clock line " [  ####:##  ]" with both numbers rounded (halves away
// from zero) and right-aligned in their fields; a minus sign takes a
// position, and a number too wide for its field is written whole after "%".
std::string FormatCountdown(float clock_minutes, float clock_seconds);

// The clock line for a remaining time in seconds: whole minutes and the
// seconds left over, the time first rounded to a whole second with halves
// going up, so that the last half second before a minute reads as that
// minute and 0 seconds.
std::string CountdownClock(double remaining_time);

// One call of the editor, split into its entry and its passes.
class TimedCommandInput {
 public:
  // Notes the prompt's position, saves the screen to page 1 and empties
  // both key queues.
  explicit TimedCommandInput(Game& game);
  // One pass: restore, echo, take one key event, draw the clock, end the
  // game when the time is up, present. Gives the typed line on Enter.
  std::optional<std::string> Pass();

 private:
  void FlushKeyQueues();
  void ApplyKeyEvent(int key_event);

  Game& game_;
  int entry_row_;
  int entry_column_;
  int echo_end_row_ = 1;
  int echo_end_column_ = 1;
  std::string line_typed_;
};

// Runs the editor from the cursor, just after the prompt, until Enter, and
// returns the line typed (capitals and blanks only, untrimmed). Leaves the
// cursor below the echoed line and presentation automatic. Shows the
// game-over screen, and does not return, once the deadline is reached.
std::string ReadTimedCommand(Game& game);

}  // namespace gv
