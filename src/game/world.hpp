#pragma once
// The world map: 70 rooms joined by two-way exits north, east, south and west.

#include <array>
#include <string_view>

#include "game/state.hpp"

namespace gv {

enum class Direction { kNorth, kEast, kSouth, kWest };
inline constexpr std::array<Direction, 4> kDirections = {Direction::kNorth, Direction::kEast, Direction::kSouth,
                                                          Direction::kWest};
inline constexpr int kNoExit = 0;

// The rooms where something can be done besides walking.
inline constexpr int kKeycardRoom = 15;
inline constexpr int kHologramRoom = 42;
inline constexpr int kStorageRoom = 43;

// The room that `room`'s exit in `direction` leads to, or kNoExit.
int ExitOf(int room, Direction direction);

// The exit hint of a room (1..70): the words of its open directions.
std::string_view ExitHintOf(int room);

// Fills the game's ExitHintTable, room 1 to room 70.
void FillExitHintTable(ExitHintTable& table);

}  // namespace gv
