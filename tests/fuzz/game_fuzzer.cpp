// The whole game on the headless back end, fed random key streams: presses,
// releases, repeats, extended keys, stray codes and typed bytes, floods of
// up to 10,000 events, and waits of virtual time up to past the deadline.
// Every Run must return (the fuzzer's time-out catches a hang), nothing may
// crash, and the screen must always read as 30 rows of 80 characters.
//
// An input is a key script read front to back, so that a seed can be a
// plain transcript (see corpus/game_fuzzer/victory). The bytes of the Step
// table are steps, each followed by its argument bytes; every other byte is
// typed as a key: a line end is Enter and lets the game take the turn, and
// bytes from 0x80 are keys of Windows-1252 characters.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "game/game.hpp"
#include "platform/cp1252.hpp"
#include "platform/headless/headless.hpp"

namespace gv::fuzz {
namespace {

// Bytes 0x08, 0x09, 0x0A, 0x0D (Backspace, Tab, line ends) stay keys.
enum class Step : std::uint8_t {
  kRun = 0x00,                // -
  kWaitTenths = 0x01,         // tenths of a second (1 byte)
  kWaitSeconds = 0x02,        // whole seconds (1 byte)
  kTapSpecial = 0x03,         // SpecialKey (1 byte)
  kPress = 0x04,              // key press: code (4 bytes, big-endian), typed entry (length 0..3, bytes)
  kRelease = 0x05,            // code (4 bytes)
  kRepeat = 0x06,             // count (1 byte), key press
  kHold = 0x07,               // character (1 byte), tenths of a second (1 byte, up to 30)
  kWaitPastDeadline = 0x0B,   // two hours, give or take 12.8 s (1 byte, 128 = exactly); once a script
  kFlood = 0x0E,              // count - 1 (2 bytes, mod 10,000), pattern length - 1 (1 byte, mod 8), key presses
  kTypeUtf8 = 0x0F,           // length (1 byte), bytes: any UTF-8, broken sequences too
  kStartTime = 0x10,          // as the first byte only: time of day at start, in tenths (4 bytes)
};

// Bounds that keep one input cheap, so the fuzzer makes many runs a second.
constexpr int kMostSteps = 600;
// All the floods of one script together.
constexpr int kMostFloodEvents = 10000;
constexpr std::size_t kLongestPattern = 8;
constexpr std::size_t kLongestTypedEntry = 3;
constexpr double kLongestHoldTenths = 30;
// Each second the prompt is up costs 30 passes of the editor, so short
// waits add up to a minute at most, and only one wait may run out the
// countdown (about a second of real time when spent at the prompt).
constexpr double kMostShortWaitSeconds = 60;
constexpr double kCountdownSeconds = 7200;

constexpr int kSecondsPerDay = 86400;
constexpr int kSpecialKeyCount = static_cast<int>(SpecialKey::kOther) + 1;

// Reads the script's bytes front to back; past the end every read is 0.
class ScriptReader {
 public:
  ScriptReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  std::uint8_t Peek() const { return AtEnd() ? 0 : data_[pos_]; }
  std::uint8_t Byte() { return AtEnd() ? 0 : data_[pos_++]; }
  int Int16() {
    const int high = Byte();
    return (high << 8) | Byte();
  }
  int Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
    return static_cast<int>(value);
  }
  std::string Bytes(std::size_t count) {
    std::string bytes;
    while (bytes.size() < count && !AtEnd()) bytes.push_back(static_cast<char>(Byte()));
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

struct KeyPress {
  int code;
  std::string typed;
};

KeyPress ReadKeyPress(ScriptReader& script) {
  const int code = script.Int32();
  return {code, script.Bytes(script.Byte() % (kLongestTypedEntry + 1))};
}

// A release is scheduled as the negated code, which the lowest int lacks.
int Releasable(int code) { return std::max(code, -std::numeric_limits<int>::max()); }

bool IsStep(std::uint8_t byte) {
  switch (static_cast<Step>(byte)) {
    case Step::kRun: case Step::kWaitTenths: case Step::kWaitSeconds: case Step::kTapSpecial:
    case Step::kPress: case Step::kRelease: case Step::kRepeat: case Step::kHold:
    case Step::kWaitPastDeadline: case Step::kFlood: case Step::kTypeUtf8: case Step::kStartTime:
      return true;
  }
  return false;
}

class Player {
 public:
  explicit Player(headless::Session& session) : session_(session) {}

  void Play(ScriptReader& script) {
    for (int step = 0; step < kMostSteps && !script.AtEnd() && !session_.Ended(); ++step) {
      const std::uint8_t byte = script.Byte();
      if (IsStep(byte)) {
        TakeStep(static_cast<Step>(byte), script);
      } else {
        TypeCharacter(byte);
      }
    }
    RunAndCheck();
  }

 private:
  void TypeCharacter(std::uint8_t byte) {
    if (byte >= 0x80) {
      session_.PressEvent(byte, std::string(1, static_cast<char>(byte))).ReleaseEvent(byte);
      return;
    }
    session_.Type(std::string(1, static_cast<char>(byte)));
    if (byte == '\r' || byte == '\n') RunAndCheck();
  }

  void TakeStep(Step step, ScriptReader& script) {
    switch (step) {
      case Step::kRun: RunAndCheck(); break;
      case Step::kWaitTenths: Wait(script.Byte() / 10.0); break;
      case Step::kWaitSeconds: Wait(script.Byte()); break;
      case Step::kWaitPastDeadline: WaitPastDeadline(script.Byte()); break;
      case Step::kTapSpecial: session_.Tap(static_cast<SpecialKey>(script.Byte() % kSpecialKeyCount)); break;
      case Step::kPress: {
        KeyPress press = ReadKeyPress(script);
        session_.PressEvent(press.code, std::move(press.typed));
        break;
      }
      case Step::kRelease: session_.ReleaseEvent(Releasable(script.Int32())); break;
      case Step::kRepeat: Repeat(script); break;
      case Step::kHold: Hold(script); break;
      case Step::kFlood: Flood(script); break;
      case Step::kTypeUtf8: session_.Type(script.Bytes(script.Byte())); break;
      case Step::kStartTime: break;  // read before the game starts
    }
  }

  void RunAndCheck() {
    session_.Run();
    RequireValidScreen();
  }

  void Wait(double seconds) {
    seconds = std::min(seconds, short_wait_seconds_left_);
    short_wait_seconds_left_ -= seconds;
    session_.Wait(seconds);
  }

  void WaitPastDeadline(std::uint8_t offset) {
    if (deadline_waited_) return;
    deadline_waited_ = true;
    session_.Wait(kCountdownSeconds + (offset - 128) / 10.0);
  }

  void Repeat(ScriptReader& script) {
    const int count = script.Byte();
    const KeyPress press = ReadKeyPress(script);
    for (int i = 0; i < count; ++i) session_.PressEvent(press.code, press.typed);
    session_.ReleaseEvent(Releasable(press.code));
  }

  void Hold(ScriptReader& script) {
    const char character = static_cast<char>(script.Byte());
    const double seconds = std::min<double>(script.Byte(), kLongestHoldTenths) / 10.0;
    session_.Hold(character, seconds);
  }

  // Presses cycling through a short pattern of keys, all at once; past
  // 8,191 waiting events the queue drops the oldest.
  void Flood(ScriptReader& script) {
    const int count = std::min(script.Int16() % kMostFloodEvents + 1, flood_events_left_);
    flood_events_left_ -= count;
    std::vector<KeyPress> pattern(script.Byte() % kLongestPattern + 1);
    for (KeyPress& press : pattern) press = ReadKeyPress(script);
    for (int i = 0; i < count; ++i) {
      const KeyPress& press = pattern[static_cast<std::size_t>(i) % pattern.size()];
      session_.PressEvent(press.code, press.typed);
    }
  }

  void RequireValidScreen() {
    RequireScreenRows(session_.Screen().PageSnapshot(0), "page 0 reads as 30 rows of 80 characters");
    Frame presented{};
    std::uint64_t version = 0;
    session_.Screen().TakeFrame(presented, version);
    RequireScreenRows(presented, "the presented screen reads as 30 rows of 80 characters");
    RequireCursorOnGrid(session_.Screen());
    if (session_.Ended()) Require(session_.ExitCode() == 0, "an ended game exits with code 0");
  }

  // Decoding is the costly part of the check, so a frame already found
  // good is not decoded again.
  void RequireScreenRows(const Frame& frame, const char* rule) {
    if (frame == last_good_frame_) return;
    const std::vector<std::string> rows = headless::FrameRows(frame);
    Require(rows.size() == static_cast<std::size_t>(kScreenRows) && std::all_of(rows.begin(), rows.end(), IsScreenRow),
            rule);
    last_good_frame_ = frame;
  }

  // A row of the screen dump: 80 printable characters of valid UTF-8.
  static bool IsScreenRow(const std::string& row) {
    int characters = 0;
    for (std::size_t pos = 0; pos < row.size(); ++characters) {
      const char32_t code = DecodeUtf8(row, pos);
      if (code == 0xFFFD || code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
    }
    return characters == kScreenColumns;
  }

  headless::Session& session_;
  double short_wait_seconds_left_ = kMostShortWaitSeconds;
  int flood_events_left_ = kMostFloodEvents;
  bool deadline_waited_ = false;
  Frame last_good_frame_{};
};

// Noon, unless the script starts with a time of day.
double StartTime(ScriptReader& script) {
  if (script.AtEnd() || script.Peek() != static_cast<std::uint8_t>(Step::kStartTime)) return headless::Session::kNoon;
  script.Byte();
  const auto tenths = static_cast<std::uint32_t>(script.Int32()) % (kSecondsPerDay * 10);
  return tenths / 10.0;
}

// GV_FUZZ_SHOW=1 prints the last screen, to see where a script got to.
void ShowScreen(const headless::Session& session) {
  if (std::getenv("GV_FUZZ_SHOW") == nullptr) return;
  for (const std::string& row : session.Rows()) std::fprintf(stderr, "|%s|\n", row.c_str());
  std::fprintf(stderr, "virtual time %.1f s, ended %d\n", session.Now(), session.Ended() ? 1 : 0);
}

}  // namespace
}  // namespace gv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gv::fuzz::ScriptReader script(data, size);
  const double start_time = gv::fuzz::StartTime(script);
  gv::headless::Session session([](gv::TextScreen& screen) { gv::GameMain(screen); }, start_time);
  gv::fuzz::Player(session).Play(script);
  gv::fuzz::ShowScreen(session);
  return 0;
}
