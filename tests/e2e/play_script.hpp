#pragma once
// A play: one run of the game as a list of steps, keys in and checks on the
// screen, read from a text file with one step a line ('#' starts a comment):
//
//   clock HH:MM xN     the run starts at that time of day, its clock N times
//                      as fast (first line only; the window runs under faketime)
//   press              one letter key, as the text screens wait for
//   enter TEXT         TEXT (may be empty) and Enter, at the prompt
//   type TEXT          TEXT alone
//   flood N            N characters of running text, as fast as they go
//   hold KEY SECONDS   a letter key held down, repeating
//   wait SECONDS       the game's clock runs on (needs a clock with a speed-up)
//   walk FROM TO       the moves of the shortest route between two rooms
//   screen NAME        check: the whole screen is the headless one
//   row N REGEX        check: row N matches the extended regular expression
//   window TITLE       check: the title, the 640 x 480 client area, the 50 x 50 icon
//   close              the window is closed; the process is gone at once, exit code 0
//   exit               the last key ended the process, exit code 0
//
// The checks after a step of keys tell the window test when the game has
// taken them; a step that no check follows gets a whole-screen check. The
// game throws away keys that wait when a text screen or the prompt comes up,
// so a step gives a text screen one key only (press).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv::e2e {

enum class StepKind { kPress, kEnter, kType, kHold, kWait, kScreen, kRow, kWindow, kClose, kExit };

struct Step {
  StepKind kind;
  std::string text;    // typed text, held key, screen name, regex or title
  int row = 0;         // of a row check
  double seconds = 0;  // of hold and wait
  std::string source;  // the line of the play, for messages
};

struct Clock {
  int time_of_day = 12 * 3600;  // seconds since midnight
  int speed = 1;
};

struct Play {
  std::optional<Clock> clock;
  std::vector<Step> steps;  // walks and floods expanded
};

// Nothing, and `error` set, for a line that is not a step.
std::optional<Play> ParsePlay(std::string_view text, std::string& error);

bool IsInput(StepKind kind);
bool IsCheck(StepKind kind);

}  // namespace gv::e2e
