/*
 * Builds the table of rooms at compile time and prints the room the player is in. Names and widths
 * give each room its heading and separator, and the included sources fill in the description
 * lines. A source that fails one of the checks throws during constant evaluation, so it stops the
 * build instead of showing up in play. The table is constant afterwards; DescribeRoom adds the one
 * line that depends on the game state.
 */
#include "game/rooms.hpp"

#include "game/text_lines.hpp"
#include "game/world.hpp"

namespace gv {

namespace {

constexpr RoomLinesSource kRoomLinesSources[] = {
#include "game/text/rooms_01_15.inc"
#include "game/text/rooms_02_16.inc"
#include "game/text/rooms_17_31.inc"
#include "game/text/rooms_32_50.inc"
#include "game/text/rooms_51_70.inc"
};

// Position gives the number: "Wolf Tracks", the fifteenth name, is room 15. Leaving a name out
// shifts those after it and gives room 70 an empty name without an error, since std::array fills
// up the rest.
constexpr std::array<std::string_view, kRoomCount> kRoomNames = {
    "Snow-Covered Ridge",     "Frozen Riverbed",       "Abandoned Camp",
    "Ice Cave Entrance",      "Glacier Crevasse",      "Wind-Swept Plain",
    "Frozen Lake",            "Tundra Outcrop",        "Arctic Fox Den",
    "Crashed Supply Plane",   "Iceberg Graveyard",     "Frozen Waterfall",
    "Silent Glade",           "Snow-Covered Cabin",    "Wolf Tracks",
    "Frozen Cliffs",          "Iceberg Cavern",        "Sled Dog Graveyard",
    "Abandoned Igloo",        "Blasted Tree",          "Arctic Monolith",
    "Bear Cave",              "Ice Ridges",            "Frozen Dock",
    "Submerged Boat",         "Broken Compass",        "Glacial Pass",
    "Lone Cairn",             "Ice-Bound Cavern",      "Northern Lights Vista",
    "Frozen Wasteland",       "Snow-Covered Gatehouse", "Entry Airlock",
    "Frosted Hallway",        "Abandoned Barracks",    "Medical Bay",
    "Command Center",         "Observation Deck",      "Mess Hall",
    "Kitchen",                "Infirmary",             "Abandoned Lab",
    "Storage Room",           "Sub-Zero Testing Chamber", "Generators Room",
    "Guard Tower Ruins",      "Decontamination Chamber", "Secure Vault",
    "Flooded Tunnel",         "Abandoned Communications Room", "Isolation Chamber",
    "Armory",                 "Messy Office",          "Ventilation Duct",
    "Surveillance Room",      "Power Control Room",    "Holding Cells",
    "Researcher's Quarters",  "Disposal Chute",        "Boiler Room",
    "Mess Hall Storage",      "Empty Hangar",          "Hazard Lab",
    "Frozen Foyer",           "Control Room",          "Barracks",
    "Infirmary",              "Submerged Hangar",      "Research Lab",
    "The Isolation Chamber",
};

// The open country's first ten rooms are laid out a column wider; two
// headings of the rest differ from their neighbours.
constexpr std::size_t HeadingWidth(int room) {
  if (room == 27) return 78;
  if (room <= 10 || room == 37) return 80;
  return 79;
}
// Rooms 27 and 37 get no exception here, so their separators are 79 wide under headings of 78 and
// 80.
constexpr std::size_t SeparatorWidth(int room) { return room <= 10 ? 80 : 79; }

constexpr void AddLines(Room& room, const RoomLinesSource& source) {
  if (room.line_count != 0) throw "room text given twice";
  bool ended = false;
  for (const std::string_view& line : source.lines) {
    // The first empty slot ends the text, so {"a", "", "b"} throws at "b" rather than dropping a
    // line unnoticed.
    if (line.empty()) {
      ended = true;
    } else if (ended) {
      throw "empty line inside a room's text";
    } else {
      room.lines[room.line_count++] = ToCp1252Line(line);
    }
  }
}

constexpr std::array<Room, kRoomCount> BuildRoomTable() {
  std::array<Room, kRoomCount> table{};
  for (int number = 1; number <= kRoomCount; ++number) {
    Room& room = table[static_cast<std::size_t>(number - 1)];
    room.heading = HeadingLine(kRoomNames[static_cast<std::size_t>(number - 1)], HeadingWidth(number));
    room.separator = RunOf('_', SeparatorWidth(number));
  }
  for (const RoomLinesSource& source : kRoomLinesSources) {
    // Entries may stand in any order, since each is filed by its own room number; that number
    // therefore has to be in range before it becomes an index.
    if (source.room < 1 || source.room > kRoomCount) throw "room text for no room";
    AddLines(table[static_cast<std::size_t>(source.room - 1)], source);
  }
  return table;
}

constexpr std::array<Room, kRoomCount> kRoomTable = BuildRoomTable();

}  // namespace

// Room 0 becomes -1 and casts to the largest std::size_t, so at() throws std::out_of_range for it
// just as for room 71.
const Room& RoomAt(int room) { return kRoomTable.at(static_cast<std::size_t>(room - 1)); }

std::span<const RoomLinesSource> RoomLinesSources() { return kRoomLinesSources; }

void DescribeRoom(Game& game) {
  const Room& room = RoomAt(game.state.current_room);
  PrintLine(game.screen, room.heading.View());
  PrintLines(game.screen, room.Lines());
  PrintLine(game.screen, room.separator.View());
  // Decided at print time because the table is constant; the line disappears once the card is
  // taken.
  if (game.state.current_room == kKeycardRoom && !game.state.has_keycard) PrintLine(game.screen, kKeycardLine);
}

}  // namespace gv
