/*
 * Plays the game through its keyboard and reads the result off its screen. Most steps queue keys
 * on the headless session and run it until the game waits again, then return the object so that
 * calls chain. Walking turns a breadth-first route over the exit table into one-letter commands
 * and remembers the goal as the start of the next walk. The remaining helpers build expected rows
 * in the trimmed UTF-8 form of the screen dump.
 */
#include "game_session.hpp"

#include <algorithm>
#include <array>
#include <queue>

#include "game/game.hpp"

namespace gv::game_test {

GameSession::GameSession(double time_of_day_at_start)
    : session([](TextScreen& screen) { GameMain(screen); }, time_of_day_at_start) {}

GameSession& GameSession::ShowPrologue() {
  session.Run();
  return *this;
}

GameSession& GameSession::Start() { return PressKey(); }

GameSession& GameSession::Enter(std::string_view command) {
  session.Type(command).Type("\r").Run();
  return *this;
}

GameSession& GameSession::PressKey() {
  session.Type("x").Run();
  return *this;
}

GameSession& GameSession::WalkTo(int room) {
  // The start is the remembered room, not the one on the screen: a move typed through Enter in
  // between would make this route wrong.
  for (Direction direction : ShortestRoute(room_, room)) Enter(std::string(1, DirectionLetter(direction)));
  room_ = room;
  return *this;
}

std::string GameSession::ShownRoom() const {
  for (std::string row : session.Rows()) {
    row = TrimRight(row);
    const std::size_t last_letter = row.find_last_not_of('_');
    // Separators consist of underscores alone, so last_letter is npos for them and the search goes
    // on to the next row.
    if (row.rfind("__", 0) == 0 && last_letter != std::string::npos) return TrimRight(row.substr(2, last_letter - 1));
  }
  return {};
}

std::vector<Direction> ShortestRoute(int from, int to) {
  // Also marks visited rooms: rooms count from 1, so 0 means not reached yet. The start is entered
  // as its own predecessor to keep the search from returning to it.
  std::array<int, kRoomCount + 1> came_from{};
  std::array<Direction, kRoomCount + 1> came_by{};
  came_from[static_cast<std::size_t>(from)] = from;
  std::queue<int> frontier;
  frontier.push(from);
  while (!frontier.empty()) {
    const int room = frontier.front();
    frontier.pop();
    for (Direction direction : kDirections) {
      const int next = ExitOf(room, direction);
      if (next == kNoExit || came_from[static_cast<std::size_t>(next)] != 0) continue;
      came_from[static_cast<std::size_t>(next)] = room;
      came_by[static_cast<std::size_t>(next)] = direction;
      frontier.push(next);
    }
  }
  std::vector<Direction> route;
  // An empty route means either that no way exists or that both rooms are the same.
  if (came_from[static_cast<std::size_t>(to)] == 0) return route;
  // Follows the predecessors back from the goal, so the directions come out last first and are
  // reversed below.
  for (int room = to; room != from; room = came_from[static_cast<std::size_t>(room)]) {
    route.push_back(came_by[static_cast<std::size_t>(room)]);
  }
  std::reverse(route.begin(), route.end());
  return route;
}

char DirectionLetter(Direction direction) {
  switch (direction) {
    case Direction::kNorth: return 'N';
    case Direction::kEast: return 'E';
    case Direction::kSouth: return 'S';
    case Direction::kWest: return 'W';
  }
  return '?';
}

std::array<std::string, 3> CompassRows(std::string_view letters) {
  auto shows = [letters](char letter) { return letters.find(letter) != std::string_view::npos; };
  // 38 blanks put N and S in column 39, in line with the plus sign.
  auto letter_row = [&shows](char letter) { return shows(letter) ? std::string(38, ' ') + letter : std::string(); };
  return {letter_row('N'),
          std::string("][][][][][][][][][][][][][][][][][] ") + (shows('W') ? 'W' : ' ') + " + " +
              (shows('E') ? 'E' : ' ') + " ][][][][][][][][][][][][][][][][][][][",
          letter_row('S')};
}

std::string TrimRight(std::string text) {
  // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Shown(std::string_view cp1252_line) { return TrimRight(Cp1252ToUtf8(cp1252_line)); }

}  // namespace gv::game_test
