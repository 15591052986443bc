// The world map's invariants, checked over the whole table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/world.hpp"
#include "game_session.hpp"

namespace gv::game_test {
namespace {

// The switch names all four directions; the return after it is reached only by a value outside the
// enumeration.
Direction Opposite(Direction direction) {
  switch (direction) {
    case Direction::kNorth: return Direction::kSouth;
    case Direction::kEast: return Direction::kWest;
    case Direction::kSouth: return Direction::kNorth;
    case Direction::kWest: return Direction::kEast;
  }
  return direction;
}

// The words are in capitals because the hint test searches for them case-sensitively. The empty
// view at the end would be found in any hint, so each direction needs its own case.
std::string_view DirectionWord(Direction direction) {
  switch (direction) {
    case Direction::kNorth: return "NORTH";
    case Direction::kEast: return "EAST";
    case Direction::kSouth: return "SOUTH";
    case Direction::kWest: return "WEST";
  }
  return {};
}

int ExitCount(int room) {
  int count = 0;
  for (Direction direction : kDirections) count += ExitOf(room, direction) != kNoExit;
  return count;
}

// Checking each exit against its reverse forces north to equal south and east to equal west: 38 +
// 34 + 38 + 34 = 144.
TEST(WorldMap, Has144ExitsEachWithItsReverse) {
  std::map<Direction, int> per_direction;
  for (int room = 1; room <= kRoomCount; ++room) {
    for (Direction direction : kDirections) {
      const int next = ExitOf(room, direction);
      if (next == kNoExit) continue;
      ++per_direction[direction];
      // These two are ASSERTs because next is used as a room number just below; a value out of
      // range must end the test first.
      ASSERT_GE(next, 1) << "room " << room;
      ASSERT_LE(next, kRoomCount) << "room " << room;
      EXPECT_NE(next, room);
      EXPECT_EQ(ExitOf(next, Opposite(direction)), room) << "room " << room << " " << DirectionWord(direction);
    }
  }
  EXPECT_EQ(per_direction[Direction::kNorth], 38);
  EXPECT_EQ(per_direction[Direction::kEast], 34);
  EXPECT_EQ(per_direction[Direction::kSouth], 38);
  EXPECT_EQ(per_direction[Direction::kWest], 34);
}

// Since every exit has a reverse, reaching each room from room 1 also means no room is a trap.
TEST(WorldMap, EveryRoomIsReachableFromRoomOne) {
  for (int room = 2; room <= kRoomCount; ++room) EXPECT_FALSE(ShortestRoute(1, room).empty()) << "room " << room;
}

// Rooms in none of the three sets have two exits. The sets account for 6 + 24 + 4 = 34 of the 144
// exits, leaving 110 for 55 such rooms, 70 rooms in all. A map change has to keep these sums in
// step.
TEST(WorldMap, DeadEndsAndCrossroadsAreWhereTheMapPutsThem) {
  std::set<int> dead_ends, three_ways, four_ways;
  for (int room = 1; room <= kRoomCount; ++room) {
    const int exits = ExitCount(room);
    EXPECT_GE(exits, 1) << "room " << room;
    if (exits == 1) dead_ends.insert(room);
    if (exits == 3) three_ways.insert(room);
    if (exits == 4) four_ways.insert(room);
  }
  EXPECT_EQ(dead_ends, (std::set<int>{25, 39, 43, 45, 51, 59}));
  EXPECT_EQ(three_ways, (std::set<int>{6, 14, 17, 20, 38, 42, 47, 57}));
  EXPECT_EQ(four_ways, (std::set<int>{22}));
  EXPECT_EQ(ExitOf(43, Direction::kEast), 42) << "the storage room opens only onto the lab";
}

TEST(WorldMap, ShortestWinningWalkIsFourteenThenSixteenMoves) {
  EXPECT_EQ(ShortestRoute(1, 15).size(), 14u);
  EXPECT_EQ(ShortestRoute(15, 43).size(), 16u);
}

TEST(WorldMap, EveryExitHintNamesExactlyTheRoomsExits) {
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string_view hint = ExitHintOf(room);
    for (Direction direction : kDirections) {
      const bool named = hint.find(DirectionWord(direction)) != std::string_view::npos;
      // Comparing the two truth values catches both an exit the hint omits and a direction it
      // names without an exit.
      EXPECT_EQ(named, ExitOf(room, direction) != kNoExit)
          << "room " << room << " hint \"" << hint << "\" and " << DirectionWord(direction);
    }
  }
}

}  // namespace
}  // namespace gv::game_test
