// The clock line of row 2: its format, and what a remaining time reads as.
#include <gtest/gtest.h>

#include "game/timed_input.hpp"

namespace gv {
namespace {

struct FormatCase {
  float minutes, seconds;
  const char* line;
};

TEST(CountdownFormat, RightAlignsRoundsAndMarksNumbersTooWide) {
  const FormatCase cases[] = {
      {119, 59, " [   119:59  ]"},
      {2, 6, " [     2: 6  ]"},
      {10, 0, " [    10: 0  ]"},
      {0, 0, " [     0: 0  ]"},
      {1234, 5, " [  1234: 5  ]"},
      {-12, 0, " [   -12: 0  ]"},        // the minus sign takes a position
      {0, -5, " [     0:-5  ]"},
      {12345, 0, " [  %12345: 0  ]"},     // too wide: written whole after "%"
      {-1234, 0, " [  %-1234: 0  ]"},
      {0, -10, " [     0:%-10  ]"},
      {0, 100, " [     0:%100  ]"},
      {2.5f, 0.5f, " [     3: 1  ]"},    // halves away from zero
      {-2.5f, -0.5f, " [    -3:-1  ]"},
      {7.4f, 8.6f, " [     7: 9  ]"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatCountdown(c.minutes, c.seconds), c.line) << c.minutes << " min " << c.seconds << " s";
  }
}

struct ClockCase {
  double remaining_time;
  const char* line;
};

TEST(CountdownClock, ShowsWholeMinutesAndTheSecondsLeftOver) {
  const ClockCase cases[] = {
      {7200.0, " [   120: 0  ]"},
      {119 * 60 + 59.4, " [   119:59  ]"},
      {125.6, " [     2: 6  ]"},
      {600.2, " [    10: 0  ]"},
      {0.3, " [     0: 0  ]"},
      {0.5, " [     0: 1  ]"},
      {59.4, " [     0:59  ]"},
      // The last half second before a whole minute reads as that minute.
      {7199.5, " [   120: 0  ]"},
      {7199.9, " [   120: 0  ]"},
      {59.5, " [     1: 0  ]"},
      {59.6, " [     1: 0  ]"},
      // Residues of the clock's subtraction a hair either side of a tenth.
      {(43200.0 + 7200.0) - 43200.5, " [   120: 0  ]"},
      {7199.5 - 1e-9, " [   120: 0  ]"},
      {7199.4 + 1e-9, " [   119:59  ]"},
  };
  for (const ClockCase& c : cases) {
    EXPECT_EQ(CountdownClock(c.remaining_time), c.line) << "remaining " << c.remaining_time;
  }
}

}  // namespace
}  // namespace gv
