// The two key queues: capacity, overflow and order.
#include <gtest/gtest.h>

#include <thread>

#include "platform/keyboard.hpp"

namespace gv {
namespace {

// Of the 20 entries "a" to "t", the first 15, up to "o", stay; the later ones are refused, so the
// 16th pop finds nothing.
TEST(KeyQueues, TypedQueueKeepsFifteenAndLosesTheNewest) {
  KeyQueues keys;
  for (int i = 0; i < 20; ++i) keys.PushTyped(std::string(1, static_cast<char>('a' + i)));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(keys.PopTyped(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(keys.PopTyped(), "");
}

TEST(KeyQueues, EventQueueDropsTheOldestWhenFull) {
  KeyQueues keys;
  // Codes start at 1 because PopEvent returns 0 for an empty queue. After 8194 pushes into 8191
  // places, codes 1 to 3 are gone and 4 is the oldest.
  for (int code = 1; code <= 8191 + 3; ++code) keys.PushEvent(code);
  EXPECT_EQ(keys.PopEvent(), 4);
  int last = 0;
  for (int code; (code = keys.PopEvent()) != 0;) last = code;
  EXPECT_EQ(last, 8194);
}

TEST(KeyQueues, EmptyQueuesReadAsNothing) {
  KeyQueues keys;
  EXPECT_EQ(keys.PopEvent(), 0);
  EXPECT_EQ(keys.PopTyped(), "");
  EXPECT_FALSE(keys.HasTyped());
}

// The push may come before or after the wait begins, and the wait must return either way. The
// thread is joined before it goes out of scope, since destroying a joinable thread ends the
// program.
TEST(KeyQueues, WaitForTypedWakesOnAnEntryAndLeavesItQueued) {
  KeyQueues keys;
  std::thread typist([&keys] { keys.PushTyped("k"); });
  keys.WaitForTyped();
  typist.join();
  EXPECT_EQ(keys.PopTyped(), "k");
}

struct SpecialCase {
  SpecialKey key;
  std::string typed;
};

TEST(SpecialKeys, ExtendedKeysGiveZeroAndScanCodeModifiersNothing) {
  // The braces build two-character strings; a literal starting with a zero byte would read as
  // empty. Codes 133 and 134 need the cast where char is signed.
  const SpecialCase cases[] = {
      {SpecialKey::kUp, std::string{'\0', 72}},     {SpecialKey::kDown, std::string{'\0', 80}},
      {SpecialKey::kLeft, std::string{'\0', 75}},   {SpecialKey::kRight, std::string{'\0', 77}},
      {SpecialKey::kHome, std::string{'\0', 71}},   {SpecialKey::kEnd, std::string{'\0', 79}},
      {SpecialKey::kPageUp, std::string{'\0', 73}}, {SpecialKey::kPageDown, std::string{'\0', 81}},
      {SpecialKey::kInsert, std::string{'\0', 82}}, {SpecialKey::kDelete, std::string{'\0', 83}},
      {SpecialKey::kF1, std::string{'\0', 59}},     {SpecialKey::kF10, std::string{'\0', 68}},
      {SpecialKey::kF11, std::string{'\0', static_cast<char>(133)}},
      {SpecialKey::kF12, std::string{'\0', static_cast<char>(134)}},
      {SpecialKey::kShift, ""},                     {SpecialKey::kCtrl, ""},
      {SpecialKey::kAlt, ""},                       {SpecialKey::kCapsLock, ""},
  };
  for (const SpecialCase& c : cases) {
    EXPECT_EQ(SpecialKeyTypedEntry(c.key), c.typed) << static_cast<int>(c.key);
    // Modifiers type nothing, yet they too must have an event code outside the character range.
    EXPECT_GE(SpecialKeyEventCode(c.key), kFirstNonCharacterCode) << static_cast<int>(c.key);
  }
}

}  // namespace
}  // namespace gv
