/*
 * Holds the map as two constant tables in room order and answers lookups by room number. Moves
 * come from kMoveTable and the wording shown to the player from kExitHints; nothing derives one
 * from the other, so a changed exit has to be edited in both. Rooms count from 1 and the arrays
 * from 0, hence the minus one in the lookups. FillExitHintTable copies the hints into a table
 * indexed by the room number itself.
 */
#include "game/world.hpp"

#include <cstddef>

namespace gv {

namespace {

// MoveTable, one row per room: the room each direction leads to.
struct RoomExits {
  // The rows below are filled by position, so this order of fields decides what each column means.
  int north, east, south, west;
};

// Marks a closed direction. Its value 0 cannot be mistaken for a room, since rooms start at 1.
constexpr int x = kNoExit;
// Each passage is entered twice, in opposite directions: room 14 has 58 to the east, and room 58
// has 14 to the west. Keep both ends in step when changing one. A row left out at the end would
// still compile and read as a room with four closed exits, because missing values become 0.
constexpr std::array<RoomExits, kRoomCount> kMoveTable = {{
    {x, 2, 31, x},   {x, 3, x, 1},    {x, x, 4, 2},    {3, x, 5, x},    {4, 6, x, x},     // 1-5
    {x, 7, 23, 5},   {8, x, x, 6},    {x, 9, 7, x},    {x, 10, x, 8},   {x, 11, x, 9},    // 6-10
    {x, x, 12, 10},  {11, x, 13, x},  {12, x, 14, x},  {13, 58, 15, x}, {14, x, 16, x},   // 11-15
    {15, x, x, 17},  {x, 16, 46, 18}, {x, 17, x, 19},  {x, 18, x, 20},  {21, 19, 32, x},  // 16-20
    {22, x, 20, x},  {23, 24, 21, 26}, {6, x, 22, x},  {x, 25, x, 22},  {x, x, x, 24},    // 21-25
    {x, 22, x, 27},  {28, 26, x, x},  {x, x, 27, 29},  {30, 28, x, x},  {31, x, 29, x},   // 26-30
    {1, x, 30, x},   {20, x, 33, x},  {32, x, x, 34},  {x, 33, 35, x},  {34, x, 36, x},   // 31-35
    {35, x, 37, x},  {36, 38, x, x},  {x, 39, 40, 37}, {x, x, x, 38},   {38, x, 41, x},   // 36-40
    {40, x, 42, x},  {41, x, 44, 43}, {x, 42, x, x},   {42, 45, x, x},  {x, x, x, 44},    // 41-45
    {17, x, 47, x},  {46, 52, 48, x}, {47, x, x, 49},  {x, 48, x, 50},  {x, 49, x, 51},   // 46-50
    {x, 50, x, x},   {x, 53, x, 47},  {x, x, 54, 52},  {53, x, 55, x},  {54, x, 56, x},   // 51-55
    {55, x, 57, x},  {56, x, 60, 70}, {x, 59, x, 14},  {x, x, x, 58},   {57, x, 61, x},   // 56-60
    {60, x, 62, x},  {61, x, x, 63},  {x, 62, x, 64},  {x, 63, x, 65},  {66, 64, x, x},   // 61-65
    {67, x, 65, x},  {68, x, 66, x},  {x, 69, 67, x},  {x, 70, x, 68},  {x, 57, x, 69},   // 66-70
}};

// The texts of ExitHintTable, in room order.
constexpr std::array<std::string_view, kRoomCount> kExitHints = {
    "EAST OR SOUTH",  "EAST OR WEST",          "WEST OR SOUTH",         "NORTH OR SOUTH",               // 1-4
    "NORTH OR EAST",  "EAST, WEST, OR SOUTH",  "NORTH OR WEST",         "EAST OR SOUTH",                // 5-8
    "EAST OR WEST",   "EAST OR WEST",          "WEST OR SOUTH",         "NORTH OR SOUTH",               // 9-12
    "NORTH OR SOUTH", "NORTH, SOUTH, OR EAST", "NORTH OR SOUTH",        "NORTH OR WEST",                // 13-16
    "EAST, WEST, OR SOUTH", "EAST OR WEST",    "EAST OR WEST",          "NORTH, SOUTH, OR EAST",        // 17-20
    "NORTH OR SOUTH", "NORTH, SOUTH, EAST, OR WEST", "NORTH OR SOUTH",  "EAST OR WEST",                 // 21-24
    "WEST",           "EAST OR WEST",          "NORTH OR EAST",         "WEST OR SOUTH",                // 25-28
    "NORTH OR EAST",  "NORTH OR SOUTH",        "NORTH OR SOUTH",        "NORTH OR SOUTH",               // 29-32
    "NORTH OR WEST",  "EAST OR SOUTH",         "NORTH OR SOUTH",        "NORTH OR SOUTH",               // 33-36
    "NORTH OR EAST",  "EAST, WEST, OR SOUTH",  "WEST",                  "NORTH OR SOUTH",               // 37-40
    "NORTH OR SOUTH", "NORTH, SOUTH, OR WEST", "EAST",                  "NORTH OR EAST",                // 41-44
    "WEST",           "NORTH OR SOUTH",        "NORTH, SOUTH, OR EAST", "WEST OR NORTH",                // 45-48
    "EAST OR WEST",   "EAST OR WEST",          "EAST",                  "EAST OR WEST",                 // 49-52
    "WEST OR SOUTH",  "NORTH OR SOUTH",        "NORTH OR SOUTH",        "NORTH OR SOUTH",               // 53-56
    "NORTH, SOUTH, OR WEST", "EAST OR WEST",   "WEST",                  "NORTH OR SOUTH",               // 57-60
    "NORTH OR SOUTH", "NORTH OR WEST",         "EAST OR WEST",          "EAST OR WEST",                 // 61-64
    "NORTH OR EAST",  "NORTH OR SOUTH",        "NORTH OR SOUTH",        "SOUTH OR EAST",                // 65-68
    "EAST OR WEST",   "EAST OR WEST",                                                                   // 69-70
};

// Rejects 0 as well, so a kNoExit result passed back in as a room finds no exits and no hint.
bool IsRoom(int room) { return room >= 1 && room <= kRoomCount; }

}  // namespace

// For room 14 and east this reads row 13 and returns 58. A number outside the map gives kNoExit,
// the same answer as a closed direction.
int ExitOf(int room, Direction direction) {
  if (!IsRoom(room)) return kNoExit;
  const RoomExits& exits = kMoveTable[static_cast<std::size_t>(room - 1)];
  switch (direction) {
    case Direction::kNorth: return exits.north;
    case Direction::kEast: return exits.east;
    case Direction::kSouth: return exits.south;
    case Direction::kWest: return exits.west;
  }
  // Reached only by a Direction value that is none of the four enumerators.
  return kNoExit;
}

// The view points at a string literal, so it stays valid for the whole run; a number outside the
// map gives an empty view.
std::string_view ExitHintOf(int room) {
  return IsRoom(room) ? kExitHints[static_cast<std::size_t>(room - 1)] : std::string_view{};
}

// Writes entries 1 to kRoomCount and leaves entry 0 alone, so the table needs one entry more than
// there are rooms.
void FillExitHintTable(ExitHintTable& table) {
  for (int room = 1; room <= kRoomCount; ++room) table[static_cast<std::size_t>(room)] = ExitHintOf(room);
}

}  // namespace gv
