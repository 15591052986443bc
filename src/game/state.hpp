#pragma once
// The game state: one value per run, owned by GameMain, so that many games
// can be played one after another in one process.

#include <array>
#include <string>
#include <string_view>

#include "platform/text_screen.hpp"

namespace gv {

inline constexpr int kRoomCount = 70;

// The time allowed. The total is computed at start-up, in single precision,
// from the other two.
struct TimeLimit {
  float minutes = 120;
  float extra_seconds = 0;
  float total = 7200;
};

// The open directions of each room, indexed by room number 1..70; slot 0 is
// unused. Drawn only as the compass, never shown as text.
using ExitHintTable = std::array<std::string_view, kRoomCount + 1>;

// TimeOfDay restarts at 0 at midnight; the countdown carries on across it,
// so every reading is taken through this, which counts the restarts.
struct DayClock {
  double last_reading = 0.0;
  double days_passed = 0.0;
};

struct GameState {
  int current_room = 1;
  bool has_lantern = true;
  bool has_pickaxe = true;
  bool has_keycard = false;
  TimeLimit time_limit;
  // Seconds since the midnight before the game started; may exceed a day.
  double deadline = 0.0;
  std::string command_line;
  ExitHintTable exit_hints{};
  DayClock day_clock;
};

// What every routine of the game works on: the platform and the state.
struct Game {
  TextScreen& screen;
  GameState state;
};

// The time of day in seconds, counted on past midnight (see DayClock).
double ClockReading(Game& game);

}  // namespace gv
