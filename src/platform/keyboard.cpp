/*
 * Turns keys into numeric event codes and typed byte strings, and holds them in two bounded queues
 * guarded by one mutex. The typed queue, when full, refuses the newcomer, while the event queue
 * gives up its oldest. Only typed entries signal the condition variable, so a waiter sleeps
 * through key events.
 */
#include "platform/keyboard.hpp"

#include <array>
#include <utility>

#include "platform/cp1252.hpp"

namespace gv {

namespace {
// Scan codes in the order of SpecialKey; 0 for keys without one.
constexpr std::array<int, 30> kScanCodes = {
    72, 80, 75, 77, 71, 79, 73, 81, 82, 83,         // arrows .. Delete
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134,  // F1 .. F12
    42, 29, 56, 91, 58, 69, 70,                     // modifiers and locks
    255,                                            // any other key
};
}  // namespace

// The enumerator's value is the index, so table and enum must change together: kUp is 0 and gives
// 72, kOther is 29 and gives 255.
int ExtendedScanCode(SpecialKey key) { return kScanCodes[static_cast<std::size_t>(key)]; }

// Relies on kShift to kScrollLock standing together in the enum.
bool IsModifierOrLock(SpecialKey key) { return key >= SpecialKey::kShift && key <= SpecialKey::kScrollLock; }

int SpecialKeyEventCode(SpecialKey key) { return kFirstNonCharacterCode + ExtendedScanCode(key); }

std::string SpecialKeyTypedEntry(SpecialKey key) {
  if (IsModifierOrLock(key)) return {};
  // The braces build a two-byte string; made from a C string it would end at the leading 0.
  return std::string{'\0', static_cast<char>(ExtendedScanCode(key))};
}

KeyEntry CharacterKeyEntry(char32_t character) {
  const int byte = UnicodeToCp1252(character);
  if (byte < 0) return {SpecialKeyEventCode(SpecialKey::kOther), "?"};
  return {byte, std::string(1, static_cast<char>(byte))};
}

void KeyQueues::PushTyped(std::string entry) {
  // PopTyped answers with empty text for an empty queue, so a stored empty entry could not be told
  // apart.
  if (entry.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (typed_.size() >= kTypedQueueCapacity) return;
    typed_.push_back(std::move(entry));
  }
  // Notifying after the lock is released lets the woken thread take the mutex at once.
  typed_arrived_.notify_all();
}

void KeyQueues::PushEvent(int code) {
  if (code == 0) return;
  std::lock_guard lock(mutex_);
  if (events_.size() >= kKeyEventQueueCapacity) events_.pop_front();
  events_.push_back(code);
}

std::string KeyQueues::PopTyped() {
  std::lock_guard lock(mutex_);
  if (typed_.empty()) return {};
  std::string entry = std::move(typed_.front());
  typed_.pop_front();
  return entry;
}

int KeyQueues::PopEvent() {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return 0;
  int code = events_.front();
  events_.pop_front();
  // Counts only events handed out, not those dropped from a full queue.
  ++events_taken_;
  return code;
}

bool KeyQueues::HasTyped() const {
  std::lock_guard lock(mutex_);
  return !typed_.empty();
}

std::uint64_t KeyQueues::EventsTaken() const {
  std::lock_guard lock(mutex_);
  return events_taken_;
}

void KeyQueues::WaitForTyped() {
  std::unique_lock lock(mutex_);
  // The condition is tested under the lock before and after sleeping, so an earlier push or a
  // spurious wake-up does no harm.
  typed_arrived_.wait(lock, [this] { return !typed_.empty(); });
}

}  // namespace gv
