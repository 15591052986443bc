// The compass of rows 12 to 14 for each of the fourteen exit hints.
#include <gtest/gtest.h>

#include <string>

#include "game/rooms.hpp"
#include "game_session.hpp"

namespace gv::game_test {
namespace {

// The hint is printed if the room check fails; the expected rows come from the letters alone.
// Their order is free, because CompassRows looks each one up: "ES" and "SE" give the same rows.
struct CompassCase {
  const char* hint;
  int room;
  const char* letters;  // the letters the compass shows, of N, W, E and S
};

class Compass : public ::testing::TestWithParam<CompassCase> {};

TEST_P(Compass, ShowsTheLettersOfTheHint) {
  const CompassCase& compass = GetParam();
  GameSession game;
  game.Start().WalkTo(compass.room);
  // Checks the room first and stops if it is wrong, so that a walk gone astray is not reported as
  // a faulty compass.
  ASSERT_EQ(game.session.PresentedRow(18), Shown(RoomAt(compass.room).heading.View())) << compass.hint;

  // For "ES", row 12 is empty, row 13 has a blank in the W position and an E, and row 14 holds the
  // S below the plus sign.
  const std::array<std::string, 3> rows = CompassRows(compass.letters);
  EXPECT_EQ(game.session.PresentedRow(12), rows[0]);
  // Compares the untrimmed row, so missing or extra characters at the right edge count too.
  EXPECT_EQ(game.session.FullRow(13), rows[1]) << "exactly 80 characters, one row";
  EXPECT_EQ(game.session.PresentedRow(14), rows[2]);
  EXPECT_EQ(game.session.PresentedRow(15), "");
  EXPECT_EQ(game.session.PresentedRow(16), "If you are stuck just type HELP.");
}

// One room stands for each hint. The room number also names the case, and test names must be
// unique, so a room may be listed once only. "NORTH OR WEST" and "WEST OR NORTH" are separate
// hints that draw the same compass, hence two rows with "NW".
INSTANTIATE_TEST_SUITE_P(EveryHint, Compass,
                         ::testing::Values(CompassCase{"EAST OR SOUTH", 1, "ES"},            //
                                           CompassCase{"EAST OR WEST", 2, "WE"},             //
                                           CompassCase{"WEST OR SOUTH", 3, "WS"},            //
                                           CompassCase{"NORTH OR SOUTH", 4, "NS"},           //
                                           CompassCase{"NORTH OR EAST", 5, "NE"},            //
                                           CompassCase{"EAST, WEST, OR SOUTH", 6, "WES"},    //
                                           CompassCase{"NORTH OR WEST", 7, "NW"},            //
                                           CompassCase{"NORTH, SOUTH, OR EAST", 14, "NES"},  //
                                           CompassCase{"NORTH, SOUTH, EAST, OR WEST", 22, "NWES"},
                                           CompassCase{"WEST", 25, "W"},                     //
                                           CompassCase{"NORTH, SOUTH, OR WEST", 42, "NWS"},  //
                                           CompassCase{"EAST", 43, "E"},                     //
                                           CompassCase{"WEST OR NORTH", 48, "NW"},           //
                                           CompassCase{"SOUTH OR EAST", 68, "ES"}),
                         [](const ::testing::TestParamInfo<CompassCase>& info) {
                           return "Room" + std::to_string(info.param.room);
                         });

}  // namespace
}  // namespace gv::game_test
