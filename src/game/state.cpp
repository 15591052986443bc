#include "game/state.hpp"

namespace gv {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

double ClockReading(Game& game) {
  DayClock& clock = game.state.day_clock;
  const double reading = game.screen.TimeOfDay();
  // The platform's time of day never steps back except at midnight.
  if (reading < clock.last_reading) clock.days_passed += 1.0;
  clock.last_reading = reading;
  return reading + clock.days_passed * kSecondsPerDay;
}

}  // namespace gv
