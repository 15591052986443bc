// TextScreen over the headless back end: presentation switch, clock, pacing
// and the end-of-program step.
#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"

namespace gv {
namespace {

using headless::Session;

// The first Run stops at the first WaitForTypedChar, with "second" drawn but not yet presented.
// The typed key lets the program go on to AutoPresent, which brings out the waiting row without
// another PresentScreen.
TEST(Presentation, OnRequestShowsOnlyWhatWasPresented) {
  Session session([](TextScreen& screen) {
    screen.PrintText("first", LineEnd::kYes);
    screen.PresentScreen();
    screen.PrintText("second", LineEnd::kYes);
    screen.WaitForTypedChar();
    screen.AutoPresent();
    screen.WaitForTypedChar();
  });
  session.Run();
  EXPECT_EQ(session.PresentedRow(1), "first");
  EXPECT_EQ(session.PresentedRow(2), "");
  EXPECT_EQ(session.Row(2), "second");
  session.Type("x").Run();
  EXPECT_EQ(session.PresentedRow(2), "second");
}

// One version variable goes through all the TakeFrame calls and tells the screen which picture the
// caller already has, so the last call finds nothing newer.
TEST(Presentation, NothingIsShownBeforeTheFirstDrawingNorAgainUntilAChange) {
  Session session([](TextScreen& screen) {
    screen.WaitForTypedChar();
    screen.ReadTypedChar();
    screen.PrintText("x", LineEnd::kNo);
    screen.WaitForTypedChar();
  });
  session.Run();
  Frame frame{};
  std::uint64_t version = 0;
  EXPECT_FALSE(session.Screen().TakeFrame(frame, version));
  session.Type("a").Run();
  ASSERT_TRUE(session.Screen().TakeFrame(frame, version));
  EXPECT_EQ(frame[0].glyph, 'x');
  EXPECT_FALSE(session.Screen().TakeFrame(frame, version));
}

// The two passes at one per second take one second in all: 86399.26 + 1 is 86400.26, which past
// midnight is 0.26 and reads as 0.3. The start value reads as 86399.3 by the same rounding.
TEST(Clock, TimeOfDayIsInTenthsAndRestartsAtMidnight) {
  double before = 0, after = 0;
  Session session(
      [&](TextScreen& screen) {
        before = screen.TimeOfDay();
        screen.PaceLoop(1);
        screen.PaceLoop(1);
        after = screen.TimeOfDay();
      },
      86399.26);
  session.Wait(2).Run();
  EXPECT_DOUBLE_EQ(before, 86399.3);
  EXPECT_DOUBLE_EQ(after, 0.3);
}

// Ten seconds at 30 passes give 300. TimeOfDay moves in tenths, so the loop's end is not exact to
// the pass, hence the tolerance of 2. Waiting 11 seconds leaves time for EndProgram.
TEST(Clock, PaceLoopHoldsThirtyPassesASecond) {
  int passes = 0;
  Session session([&](TextScreen& screen) {
    const double start = screen.TimeOfDay();
    while (screen.TimeOfDay() - start < 10.0) {
      screen.PaceLoop(30);
      ++passes;
    }
    screen.EndProgram();
  });
  session.Wait(11).Run();
  EXPECT_NEAR(passes, 300, 2);
}

// Row 30 is filled with '#' first, so an exact match shows that the prompt replaces the whole row.
// PresentScreen has stopped automatic showing, so PresentedRow proves that EndProgram presents the
// prompt itself. Shift alone types nothing and leaves the program open; F5 closes it.
TEST(EndProgram, ShowsPromptOnRow30AndClosesOnANewKeyOnly) {
  Session session([](TextScreen& screen) {
    screen.PrintText("farewell", LineEnd::kYes);
    screen.MoveCursor(30, 1);
    screen.PrintText(std::string(80, '#'), LineEnd::kNo);
    screen.PresentScreen();
    screen.WaitForTypedChar();
    screen.EndProgram();
  });
  // Typed before the end: discarded, so it does not close the program.
  session.Type("q\r");
  session.Run();
  EXPECT_FALSE(session.Ended());
  EXPECT_EQ(session.Row(1), "farewell");
  EXPECT_EQ(session.Row(30), "Press any key to continue");
  EXPECT_EQ(session.PresentedRow(30), "Press any key to continue");

  session.Tap(SpecialKey::kShift).Wait(1).Run();
  EXPECT_FALSE(session.Ended());
  session.Tap(SpecialKey::kF5).Run();
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(session.ExitCode(), 0);
}

// The program never returns, so this test can finish only if the Session destructor ends it.
TEST(Session, StopsARunningProgramWhenDestroyed) {
  Session session([](TextScreen& screen) {
    for (;;) screen.PaceLoop(30);
  });
  session.Wait(5).Run();
  EXPECT_NEAR(session.Now(), 5.1, 0.05);
}

}  // namespace
}  // namespace gv
