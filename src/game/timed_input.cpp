#include "game/timed_input.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "game/screens.hpp"
#include "game/text_lines.hpp"
#include "platform/keyboard.hpp"

namespace gv {

namespace {

constexpr int kPassesPerSecond = 30;
constexpr int kClockRow = 2;
constexpr int kClockColumn = 32;
constexpr std::size_t kMinutesField = 4;
constexpr std::size_t kSecondsField = 2;

std::string FormatField(float number, std::size_t width) {
  const std::string digits = std::to_string(std::lround(number));
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

bool IsLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

}  // namespace

std::string FormatCountdown(float clock_minutes, float clock_seconds) {
  return " [  " + FormatField(clock_minutes, kMinutesField) + ":" + FormatField(clock_seconds, kSecondsField) +
         "  ]";
}

std::string CountdownClock(double remaining_time) {
  // The clock has tenths of a second; counting them whole drops the residue
  // of the subtraction before the halves are rounded up.
  const double tenths = std::nearbyint(remaining_time * 10.0);
  const double whole_seconds = std::floor((tenths + 5.0) / 10.0);
  const auto clock_minutes = static_cast<float>(std::trunc(whole_seconds / 60.0));
  const auto clock_seconds = static_cast<float>(whole_seconds - 60.0 * clock_minutes);
  return FormatCountdown(clock_minutes, clock_seconds);
}

TimedCommandInput::TimedCommandInput(Game& game)
    : game_(game), entry_row_(game.screen.CursorRow()), entry_column_(game.screen.CursorColumn()) {
  game_.screen.CopyPage(0, 1);
  FlushKeyQueues();
}

void TimedCommandInput::FlushKeyQueues() {
  TextScreen& screen = game_.screen;
  for (;;) {
    const int key_event = screen.ReadKeyEvent();
    screen.ReadTypedChar();
    const bool typed_queue_empty = screen.ReadTypedChar().empty();
    if (key_event == 0 && typed_queue_empty) return;
  }
}

void TimedCommandInput::ApplyKeyEvent(int key_event) {
  if (key_event == kKeyBackspace) {
    if (!line_typed_.empty()) line_typed_.pop_back();
  } else if (IsLetter(key_event) || key_event == kKeyBlank) {
    // The line holds capitals only, so upper-casing the new character
    // upper-cases the whole line.
    line_typed_.push_back(UpperCase(static_cast<char>(key_event)));
  }
}

std::optional<std::string> TimedCommandInput::Pass() {
  TextScreen& screen = game_.screen;
  screen.PaceLoop(kPassesPerSecond);
  screen.CopyPage(1, 0);
  screen.MoveCursor(entry_row_, entry_column_);
  // The echo shows the line as it stood before this pass's key.
  screen.PrintText(line_typed_, LineEnd::kYes);
  echo_end_row_ = screen.CursorRow();
  echo_end_column_ = screen.CursorColumn();
  const int key_event = screen.ReadKeyEvent();
  ApplyKeyEvent(key_event);
  const double remaining_time = game_.state.deadline - ClockReading(game_);
  screen.MoveCursor(kClockRow, kClockColumn);
  screen.PrintText(CountdownClock(remaining_time), LineEnd::kYes);
  // Before the Enter test: an Enter in the pass that finds the time up is lost.
  if (remaining_time <= 0) GameOverScreen(screen);
  screen.PresentScreen();
  if (key_event != kKeyEnter) return std::nullopt;
  // Whatever the command prints next goes below the echoed line.
  screen.MoveCursor(echo_end_row_, echo_end_column_);
  screen.AutoPresent();
  return line_typed_;
}

std::string ReadTimedCommand(Game& game) {
  TimedCommandInput input(game);
  for (;;) {
    if (std::optional<std::string> line = input.Pass()) return *std::move(line);
  }
}

}  // namespace gv
