// The paced loop's schedule.
#include <gtest/gtest.h>

#include "platform/pacer.hpp"

namespace gv {
namespace {

TEST(Pacer, FirstCallStartsTheScheduleAtOnce) {
  Pacer pacer;
  EXPECT_DOUBLE_EQ(pacer.NextPassTime(10.0, 30), 10.0);
}

TEST(Pacer, KeepsItsScheduleWhateverEachPassTook) {
  Pacer pacer;
  pacer.NextPassTime(0.0, 30);
  EXPECT_NEAR(pacer.NextPassTime(0.001, 30), 1.0 / 30, 1e-12);
  // A slow pass that is still on time keeps the schedule, not the late clock.
  EXPECT_NEAR(pacer.NextPassTime(2.0 / 30 + 0.010, 30), 2.0 / 30, 1e-12);
  EXPECT_NEAR(pacer.NextPassTime(2.0 / 30 + 0.011, 30), 3.0 / 30, 1e-12);
}

TEST(Pacer, RestartsWhenMoreThan32MsLate) {
  Pacer pacer;
  pacer.NextPassTime(0.0, 30);
  EXPECT_NEAR(pacer.NextPassTime(1.0 / 30 + 0.031, 30), 1.0 / 30, 1e-12);
  EXPECT_DOUBLE_EQ(pacer.NextPassTime(5.0, 30), 5.0);
  EXPECT_NEAR(pacer.NextPassTime(5.0, 30), 5.0 + 1.0 / 30, 1e-12);
}

}  // namespace
}  // namespace gv
