#pragma once
// RoomTable: every room's heading, description lines and separator, as
// stored Windows-1252 lines, and DescribeRoom, which prints the current one.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "game/state.hpp"
#include "platform/cp1252.hpp"

namespace gv {

inline constexpr std::size_t kMaxRoomLines = 12;

// One room's text lines as written (UTF-8; unused slots empty).
struct RoomLinesSource {
  int room;
  std::array<std::string_view, kMaxRoomLines> lines;
};

struct Room {
  Cp1252Line heading;
  std::array<Cp1252Line, kMaxRoomLines> lines{};
  std::size_t line_count = 0;
  Cp1252Line separator;

  std::span<const Cp1252Line> Lines() const { return {lines.data(), line_count}; }
};

// Room 1..70 of RoomTable.
const Room& RoomAt(int room);

// The text lines of every room as written, in the order of their sources.
std::span<const RoomLinesSource> RoomLinesSources();

// Printed under room 15's separator while the keycard lies there.
inline constexpr std::string_view kKeycardLine = "-A sleek keycard is stinking out of the snow.";

// Prints the current room's description at the cursor, each line with a
// line end.
void DescribeRoom(Game& game);

}  // namespace gv
