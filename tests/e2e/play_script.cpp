/*
 * Parses the text of a play into its list of steps. ParsePlay walks the lines, skips empty ones
 * and comments, and for each other line calls SetSource before Read, because Add stamps the
 * current source on every step it appends. Read splits off the first word and goes to the parser
 * for that verb, or to a table for verbs whose argument is kept as it stands. The first line
 * refused ends the parse, and the steps read so far are dropped.
 */
#include "tests/e2e/play_script.hpp"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

#include "tests/game/game_session.hpp"

namespace gv::e2e {

namespace {

// No letter twice in a row, so that no two presses of one key come so close
// that the window could take them for an auto-repeat.
constexpr std::string_view kFloodText = "the quick brown fox jumps over the lazy dog ";

// What the rest of a step's line may be.
enum class Argument { kNone, kAny, kSome };

struct PlainVerb {
  StepKind kind;
  Argument argument;
};

const std::map<std::string_view, PlainVerb>& PlainVerbs() {
  static const std::map<std::string_view, PlainVerb> verbs = {
      {"press", {StepKind::kPress, Argument::kNone}},   {"enter", {StepKind::kEnter, Argument::kAny}},
      {"type", {StepKind::kType, Argument::kSome}},     {"screen", {StepKind::kScreen, Argument::kSome}},
      {"window", {StepKind::kWindow, Argument::kSome}}, {"close", {StepKind::kClose, Argument::kNone}},
      {"exit", {StepKind::kExit, Argument::kNone}}};
  return verbs;
}

bool Fits(Argument argument, std::string_view text) {
  switch (argument) {
    case Argument::kNone: return text.empty();
    case Argument::kSome: return !text.empty();
    case Argument::kAny: return true;
  }
  return false;
}

// The number must fill the whole text: "1.5" is taken, while "1.5s", " 1.5" and an empty text give
// nothing.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value too large for an int also comes back as an error, so it is refused and not cut short.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "WORD REST": the word, and the rest after one blank.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  // Only the first blank splits, so "type  a" leaves " a" with its blank, and "enter" gives the
  // same empty rest as "enter ".
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

// "08:30 x60" gives 8 * 3600 + 30 * 60 = 30600 seconds and speed 60. Both time fields need two
// characters, so "8:30 x60" is refused by its length.
std::optional<Clock> ParseClock(std::string_view argument) {
  const auto [time, speed] = SplitWord(argument);
  if (time.size() != 5 || time[2] != ':' || speed.size() < 2 || speed[0] != 'x') return std::nullopt;
  // The fallbacks lie outside the accepted ranges, so the one range check below also refuses
  // fields that are no numbers.
  const int hours = WholeNumber(time.substr(0, 2)).value_or(-1);
  const int minutes = WholeNumber(time.substr(3, 2)).value_or(-1);
  const int factor = WholeNumber(speed.substr(1)).value_or(0);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || factor < 1) return std::nullopt;
  return Clock{hours * 3600 + minutes * 60, factor};
}

class PlayReader {
 public:
  // False means the line is no step. The views point into the caller's line, so whatever a step
  // keeps is copied into a string.
  bool Read(std::string_view line) {
    const auto [verb, argument] = SplitWord(line);
    if (verb == "clock") return ReadClock(argument);
    if (verb == "flood") return ReadFlood(argument);
    if (verb == "walk") return ReadWalk(argument);
    if (verb == "wait") return ReadWait(argument);
    if (verb == "row") return ReadRow(argument);
    if (verb == "hold") return ReadHold(argument);
    const auto plain = PlainVerbs().find(verb);
    if (plain == PlainVerbs().end() || !Fits(plain->second.argument, argument)) return false;
    Add(plain->second.kind, std::string(argument));
    return true;
  }

  // Moves the play out, so it is to be called once, after the last line.
  Play Take() { return std::move(play_); }
  void SetSource(std::string_view line) { source_ = line; }

 private:
  void Add(StepKind kind, std::string text = {}, int row = 0, double seconds = 0) {
    play_.steps.push_back(Step{kind, std::move(text), row, seconds, source_});
  }

  bool ReadClock(std::string_view argument) {
    // A clock is refused after any step or after another clock, since it holds for the run from
    // its start.
    if (!play_.steps.empty() || play_.clock) return false;
    play_.clock = ParseClock(argument);
    return play_.clock.has_value();
  }

  bool ReadFlood(std::string_view argument) {
    const std::optional<int> count = WholeNumber(argument);
    if (!count || *count < 1) return false;
    // Whole phrases of 44 characters are added until there are enough, then the end is cut: "flood
    // 100" grows to 132 and is cut to 100. The result is an ordinary typing step.
    std::string text;
    while (static_cast<int>(text.size()) < *count) text += kFloodText;
    text.resize(static_cast<std::size_t>(*count));
    Add(StepKind::kType, text);
    return true;
  }

  bool ReadWalk(std::string_view argument) {
    const auto [from_text, to_text] = SplitWord(argument);
    const std::optional<int> from = WholeNumber(from_text), to = WholeNumber(to_text);
    if (!from || !to) return false;
    const std::vector<Direction> route = game_test::ShortestRoute(*from, *to);
    // A route without moves would add no step at all, so the line is refused.
    if (route.empty()) return false;
    const std::string walk = source_;
    for (std::size_t move = 0; move < route.size(); ++move) {
      const char letter = static_cast<char>(std::tolower(game_test::DirectionLetter(route[move])));
      // Add copies source_, so changing it before each call gives every move its own message, such
      // as "walk 1 5, move 2 of 3: n".
      source_ = walk + ", move " + std::to_string(move + 1) + " of " + std::to_string(route.size()) + ": " + letter;
      Add(StepKind::kEnter, std::string(1, letter));
    }
    source_ = walk;
    return true;
  }

  bool ReadWait(std::string_view argument) {
    const std::optional<double> seconds = Number(argument);
    // ParseClock takes no speed below 1, so ruling out 1 leaves real speed-ups only.
    if (!seconds || *seconds <= 0 || !play_.clock || play_.clock->speed == 1) return false;
    Add(StepKind::kWait, {}, 0, *seconds);
    return true;
  }

  bool ReadRow(std::string_view argument) {
    const auto [row_text, pattern] = SplitWord(argument);
    const std::optional<int> row = WholeNumber(row_text);
    // The pattern is all that follows the second blank and may hold blanks itself: "row 26 ^>
    // NORTH" checks row 26 for "^> NORTH".
    if (!row || *row < 1 || *row > 30 || pattern.empty()) return false;
    Add(StepKind::kRow, std::string(pattern), *row);
    return true;
  }

  bool ReadHold(std::string_view argument) {
    const auto [key, seconds_text] = SplitWord(argument);
    const std::optional<double> seconds = Number(seconds_text);
    // The cast matters because islower is undefined for negative values, which a char above 0x7F
    // can have.
    if (key.size() != 1 || !std::islower(static_cast<unsigned char>(key[0])) || !seconds || *seconds <= 0) {
      return false;
    }
    Add(StepKind::kHold, std::string(key), 0, *seconds);
    return true;
  }

  Play play_;
  std::string source_;
};

}  // namespace

std::optional<Play> ParsePlay(std::string_view text, std::string& error) {
  PlayReader reader;
  std::istringstream in{std::string(text)};
  std::string line;
  // Skipped lines are counted too, so the number in the message is the line's place in the text.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    reader.SetSource(line);
    if (!reader.Read(line)) {
      error = "line " + std::to_string(number) + " is no step: " + line;
      return std::nullopt;
    }
  }
  return reader.Take();
}

// Waiting counts as input although it presses no key; closing and exiting are neither input nor
// check.
bool IsInput(StepKind kind) {
  switch (kind) {
    case StepKind::kPress:
    case StepKind::kEnter:
    case StepKind::kType:
    case StepKind::kHold:
    case StepKind::kWait: return true;
    default: return false;
  }
}

bool IsCheck(StepKind kind) {
  return kind == StepKind::kScreen || kind == StepKind::kRow || kind == StepKind::kWindow;
}

}  // namespace gv::e2e
