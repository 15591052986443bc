#pragma once
// The two key queues and the codes keys give. The back end pushes from its
// own thread; the game pops from its thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace gv {

inline constexpr std::size_t kTypedQueueCapacity = 15;
inline constexpr std::size_t kKeyEventQueueCapacity = 8191;

// Codes shared by the key-event queue and the typed-character queue.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyBlank = 32;
// Key events of keys that give no character start here, so that they can
// never read as a character code.
inline constexpr int kFirstNonCharacterCode = 256;

// Keys that yield no printable character.
enum class SpecialKey {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kShift, kCtrl, kAlt, kSystem, kCapsLock, kNumLock, kScrollLock,
  kOther,
};

// The PC scan code that follows the 0 byte of an extended key's typed entry
// (arrows, Home, End, PgUp, PgDn, Ins, Del, F1-F12); 255 for other keys.
int ExtendedScanCode(SpecialKey key);
// The key-event code of a special key's press (its release is the negative).
int SpecialKeyEventCode(SpecialKey key);
// The typed entry of a special key: two bytes, 0 and its scan code; empty
// for a modifier or lock key pressed alone.
std::string SpecialKeyTypedEntry(SpecialKey key);
bool IsModifierOrLock(SpecialKey key);

// One step for the queues: a key-event code (0: none) and then a typed
// entry (empty: none), pushed in that order.
struct KeyEntry {
  int event_code = 0;
  std::string typed;
  friend bool operator==(const KeyEntry&, const KeyEntry&) = default;
};

// The press of a key that types a character: its Windows-1252 byte as both
// event code and typed entry; "?" for a character Windows-1252 lacks.
KeyEntry CharacterKeyEntry(char32_t character);

class KeyQueues {
 public:
  // Adds a typed entry; lost when the queue already holds 15.
  void PushTyped(std::string entry);
  // Adds a key event; when 8,191 wait, the oldest is dropped first.
  void PushEvent(int code);
  // The oldest entry, or the empty text when none.
  std::string PopTyped();
  // The oldest event, or 0 when none.
  int PopEvent();
  bool HasTyped() const;
  // How many events have been taken so far.
  std::uint64_t EventsTaken() const;
  // Blocks until a typed entry waits; takes nothing.
  void WaitForTyped();

 private:
  mutable std::mutex mutex_;
  std::condition_variable typed_arrived_;
  std::deque<std::string> typed_;
  std::deque<int> events_;
  std::uint64_t events_taken_ = 0;
};

}  // namespace gv
