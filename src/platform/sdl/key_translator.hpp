#pragma once
// Turns SDL's key-down, key-up and text-input events into entries of the two
// key queues, one entry per key press (or repeat). Pure: no window needed,
// so a table of events tests it.

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/keyboard.hpp"

namespace gv {

class KeyTranslator {
 public:
  // The queue entries one SDL event yields; other event types yield none.
  std::vector<KeyEntry> Translate(const SDL_Event& event);
  // Called after the events of each pump: a key without a character whose
  // text did not come with it yields its own entry now.
  std::vector<KeyEntry> FinishEvents();

 private:
  std::vector<KeyEntry> KeyDown(const SDL_Keysym& key);
  std::vector<KeyEntry> KeyUp(const SDL_Keysym& key);
  std::vector<KeyEntry> TextInput(const char* utf8);
  // An awaited key whose text never came: take it as its layout key says.
  std::vector<KeyEntry> ResolveAwaitedKey();
  KeyEntry Press(SDL_Scancode scancode, KeyEntry entry);

  // A key-down without an entry of its own waits for its text-input event,
  // which carries the character as typed (layout, Shift, Caps Lock and
  // composition applied).
  bool awaiting_text_ = false;
  SDL_Keysym awaited_key_{};
  // Set after a key-down taken whole: the text-input event SDL may send
  // with it belongs to that press and yields nothing more.
  bool swallow_text_ = false;
  // The code each held key's press gave, so its release gives the negative
  // even when Shift or Caps Lock changed in between.
  std::unordered_map<int, int> held_codes_;
};

// Pushes the entries into the queues, in order.
void PushKeyEntries(const std::vector<KeyEntry>& entries, KeyQueues& keys);

}  // namespace gv
