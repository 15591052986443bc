/*
 * Runs a program against a virtual clock and a queue of timed key actions. Script calls only
 * append actions; Run sets a time horizon, hands the turn to the program thread and blocks until
 * the turn comes back. The program advances the clock through SleepUntil and WaitForTypedChar,
 * which deliver due actions and yield at the horizon. Since one side is parked while the other
 * works, the mutex handover is what keeps the clock and the queue consistent between threads.
 */
#include "platform/headless/headless.hpp"

#include <algorithm>
#include <climits>

#include "platform/cp1252.hpp"

namespace gv::headless {

namespace {
// After the script, the program runs this long (three passes at 30 a second)
// so that the last key taken shows on the screen.
constexpr double kSettleSeconds = 0.1;
constexpr double kRepeatDelay = 0.5;
constexpr double kRepeatInterval = 1.0 / 25;

// Both are thrown on the program thread to unwind the program's stack from deep inside a host
// call. A program that swallowed every exception would defeat them.
struct ProgramEnded {};
struct SessionStopped {};

KeyEntry CharacterKeyOf(char32_t code) {
  switch (code) {
    case U'\r':
    case U'\n': return {kKeyEnter, "\r"};
    case U'\b': return {kKeyBackspace, "\b"};
    case U'\t': return {kKeyTab, "\t"};
    case U'\x1b': return {kKeyEscape, "\x1b"};
    default: return CharacterKeyEntry(code);
  }
}

// For an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
std::string TrimRight(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}
}  // namespace

std::vector<std::string> FrameRows(const Frame& frame) {
  std::vector<std::string> rows;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string bytes;
    for (int column = 0; column < kScreenColumns; ++column) {
      bytes.push_back(static_cast<char>(frame[row * kScreenColumns + column].glyph));
    }
    rows.push_back(Cp1252ToUtf8(bytes));
  }
  return rows;
}

Session::Session(Program program, double time_of_day_at_start)
    : screen_(*this), time_of_day_at_start_(time_of_day_at_start) {
  // The thread starts at once but waits in ProgramThread for the first Run.
  program_thread_ = std::thread([this, program = std::move(program)] { ProgramThread(program); });
}

Session::~Session() {
  {
    std::unique_lock lock(turn_mutex_);
    // Taking the turn wakes a parked program, which then sees stopping_ and unwinds or, if never
    // run, returns. The join below keeps the members alive until then.
    stopping_ = true;
    program_turn_ = true;
  }
  turn_changed_.notify_all();
  program_thread_.join();
}

void Session::ProgramThread(Program program) {
  {
    std::unique_lock lock(turn_mutex_);
    turn_changed_.wait(lock, [this] { return program_turn_; });
    if (stopping_) return;
  }
  try {
    program(screen_);
  } catch (const ProgramEnded&) {
    // Set only for CloseAndExit; a program that returns or is stopped leaves ended_ false and the
    // exit code -1.
    ended_ = true;
    exit_code_ = 0;
  } catch (const SessionStopped&) {
  }
  std::unique_lock lock(turn_mutex_);
  // Makes later Run calls return at once instead of waiting for a thread that is gone.
  finished_ = true;
  program_turn_ = false;
  turn_changed_.notify_all();
}

void Session::Run() {
  horizon_ = std::max(script_time_, now_) + kSettleSeconds;
  std::unique_lock lock(turn_mutex_);
  if (finished_) return;
  program_turn_ = true;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return !program_turn_; });
  // The next scripted step then starts no earlier than the time the program reached.
  script_time_ = std::max(script_time_, now_);
}

void Session::YieldToTest() {
  std::unique_lock lock(turn_mutex_);
  program_turn_ = false;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return program_turn_; });
  if (stopping_) throw SessionStopped{};
}

void Session::CloseAndExit() { throw ProgramEnded{}; }

void Session::DeliverDueActions(double until) {
  // Looks only at the front, so the queue must be in time order.
  while (!actions_.empty() && actions_.front().at <= until) {
    Action& action = actions_.front();
    now_ = std::max(now_, action.at);
    screen_.Keys().PushEvent(action.event_code);
    screen_.Keys().PushTyped(std::move(action.typed));
    actions_.pop_front();
  }
}

void Session::SleepUntil(double monotonic_seconds) {
  for (;;) {
    DeliverDueActions(std::min(monotonic_seconds, horizon_));
    if (monotonic_seconds <= horizon_) break;
    // While the program is taking key events it runs on, until it has
    // taken none for the settling time, so that the last one shows.
    const std::uint64_t taken = screen_.Keys().EventsTaken();
    if (taken != events_taken_at_horizon_) {
      events_taken_at_horizon_ = taken;
      horizon_ = std::max(horizon_, now_ + kSettleSeconds);
      continue;
    }
    now_ = std::max(now_, horizon_);
    YieldToTest();
  }
  now_ = std::max(now_, monotonic_seconds);
}

void Session::WaitForTypedChar(KeyQueues& keys) {
  while (!keys.HasTyped()) {
    if (!actions_.empty() && actions_.front().at <= horizon_) {
      // Jumps the clock straight to the next action. One without a typed entry, such as a release,
      // just sends the loop round again.
      DeliverDueActions(actions_.front().at);
      continue;
    }
    now_ = std::max(now_, horizon_);
    YieldToTest();
  }
}

void Session::Schedule(int event_code, std::string typed) {
  script_time_ = std::max(script_time_, now_);
  actions_.push_back(Action{script_time_, event_code, std::move(typed)});
}

Session& Session::PressEvent(int code, std::string typed) {
  Schedule(code, std::move(typed));
  return *this;
}

// A release is the negated press code: 65 is released as -65.
Session& Session::ReleaseEvent(int code) {
  // Key codes are small; the guard keeps any int a script passes negatable.
  Schedule(code == INT_MIN ? INT_MAX : -code, {});
  return *this;
}

Session& Session::Type(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    KeyEntry key = CharacterKeyOf(DecodeUtf8(utf8, pos));
    PressEvent(key.event_code, std::move(key.typed));
    ReleaseEvent(key.event_code);
  }
  return *this;
}

Session& Session::Tap(SpecialKey key) {
  PressEvent(SpecialKeyEventCode(key), SpecialKeyTypedEntry(key));
  return ReleaseEvent(SpecialKeyEventCode(key));
}

Session& Session::Hold(char character, double seconds) {
  const KeyEntry key = CharacterKeyOf(static_cast<unsigned char>(character));
  PressEvent(key.event_code, key.typed);
  // Read after the press, because Schedule may just have moved script_time_ up to the clock.
  const double start = script_time_;
  // Holding for 0.6 seconds repeats at 0.5, 0.54 and 0.58; holding for 0.5 or less gives no
  // repeat.
  for (double held = kRepeatDelay; held < seconds; held += kRepeatInterval) {
    script_time_ = start + held;
    PressEvent(key.event_code, key.typed);
  }
  script_time_ = start + seconds;
  return ReleaseEvent(key.event_code);
}

Session& Session::Wait(double seconds) {
  script_time_ = std::max(script_time_, now_) + seconds;
  return *this;
}

// Rows count from 1; at() throws for a row outside the screen.
std::string Session::FullRow(int row) const { return FrameRows(screen_.PageSnapshot(0)).at(row - 1); }
std::string Session::Row(int row) const { return TrimRight(FullRow(row)); }

std::vector<std::string> Session::Rows() const { return FrameRows(screen_.PageSnapshot(0)); }

std::vector<std::string> Session::PresentedRows() const {
  Frame frame{};
  std::uint64_t version = 0;
  screen_.TakeFrame(frame, version);
  return FrameRows(frame);
}

std::string Session::PresentedRow(int row) const { return TrimRight(PresentedRows().at(row - 1)); }

}  // namespace gv::headless
