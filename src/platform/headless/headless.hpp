#pragma once
// The headless back end: the same TextScreen over a virtual clock and a
// script of keys, for tests. The program runs on a thread of its own, as in
// the window; the test and the program take turns, so only one runs at a time.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/host.hpp"
#include "platform/text_screen.hpp"

namespace gv::headless {

class Session final : private Host {
 public:
  using Program = std::function<void(TextScreen&)>;
  static constexpr double kNoon = 12 * 3600.0;

  explicit Session(Program program, double time_of_day_at_start = kNoon);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The script. Each step happens at the script's time, which starts at the
  // virtual time of the last Run and moves on only by Wait.
  // Type: every character a press, its typed entry and a release; '\r' or
  // '\n' is Enter, '\b' Backspace, '\t' Tab, '\x1b' Escape. UTF-8 input.
  Session& Type(std::string_view utf8);
  // A press and release of a key that gives no printable character.
  Session& Tap(SpecialKey key);
  // A key held for `seconds`: its press, repeats 25 a second after half a
  // second (each a press code and a typed entry), then its release.
  Session& Hold(char character, double seconds);
  Session& PressEvent(int code, std::string typed);
  Session& ReleaseEvent(int code);
  Session& Wait(double seconds);

  // Runs the program until the script is done, the key events are taken and
  // it wants to wait longer, or until it ends.
  void Run();

  bool Ended() const { return ended_; }
  int ExitCode() const { return exit_code_; }
  double Now() const { return now_; }
  std::string WindowTitle() const { return title_; }
  bool IconSet() const { return icon_set_; }
  TextScreen& Screen() { return screen_; }

  // Rows 1..30 as UTF-8: `Row` of page 0, `PresentedRow` of what a window
  // would show now; trailing blanks removed unless `full` is asked for.
  std::string Row(int row) const;
  std::string FullRow(int row) const;
  std::string PresentedRow(int row) const;
  std::vector<std::string> Rows() const;
  std::vector<std::string> PresentedRows() const;

 private:
  struct Action {
    double at;
    int event_code;  // 0: none
    std::string typed;
  };

  double MonotonicSeconds() override { return now_; }
  double TimeOfDayAtStart() override { return time_of_day_at_start_; }
  void SleepUntil(double monotonic_seconds) override;
  void WaitForTypedChar(KeyQueues& keys) override;
  void SetWindowTitle(std::string_view title) override { title_ = title; }
  void SelectTextScreen() override {}
  void SetWindowIcon() override { icon_set_ = true; }
  [[noreturn]] void CloseAndExit() override;

  void Schedule(int event_code, std::string typed);
  void DeliverDueActions(double until);
  void YieldToTest();
  void ProgramThread(Program program);

  TextScreen screen_;
  double time_of_day_at_start_;
  double now_ = 0.0;
  double script_time_ = 0.0;
  double horizon_ = 0.0;
  std::uint64_t events_taken_at_horizon_ = 0;
  std::deque<Action> actions_;
  std::string title_;
  bool icon_set_ = false;
  bool ended_ = false;
  int exit_code_ = -1;

  // Turn-taking between the test thread and the program thread.
  std::mutex turn_mutex_;
  std::condition_variable turn_changed_;
  bool program_turn_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  std::thread program_thread_;
};

// A frame as 30 UTF-8 rows of 80 characters.
std::vector<std::string> FrameRows(const Frame& frame);

}  // namespace gv::headless
