#include "platform/sdl/key_translator.hpp"

#include <optional>
#include <string_view>

#include "platform/cp1252.hpp"
#include "platform/keyboard.hpp"

namespace gv {

namespace {

constexpr int kFirstControlCode = 1;  // Ctrl+A

struct SpecialKeyOf {
  SDL_Keycode sym;
  SpecialKey key;
};

constexpr SpecialKeyOf kSpecialKeys[] = {
    {SDLK_UP, SpecialKey::kUp},          {SDLK_DOWN, SpecialKey::kDown},
    {SDLK_LEFT, SpecialKey::kLeft},      {SDLK_RIGHT, SpecialKey::kRight},
    {SDLK_HOME, SpecialKey::kHome},      {SDLK_END, SpecialKey::kEnd},
    {SDLK_PAGEUP, SpecialKey::kPageUp},  {SDLK_PAGEDOWN, SpecialKey::kPageDown},
    {SDLK_INSERT, SpecialKey::kInsert},  {SDLK_DELETE, SpecialKey::kDelete},
    {SDLK_F1, SpecialKey::kF1},          {SDLK_F2, SpecialKey::kF2},
    {SDLK_F3, SpecialKey::kF3},          {SDLK_F4, SpecialKey::kF4},
    {SDLK_F5, SpecialKey::kF5},          {SDLK_F6, SpecialKey::kF6},
    {SDLK_F7, SpecialKey::kF7},          {SDLK_F8, SpecialKey::kF8},
    {SDLK_F9, SpecialKey::kF9},          {SDLK_F10, SpecialKey::kF10},
    {SDLK_F11, SpecialKey::kF11},        {SDLK_F12, SpecialKey::kF12},
    {SDLK_LSHIFT, SpecialKey::kShift},   {SDLK_RSHIFT, SpecialKey::kShift},
    {SDLK_LCTRL, SpecialKey::kCtrl},     {SDLK_RCTRL, SpecialKey::kCtrl},
    {SDLK_LALT, SpecialKey::kAlt},       {SDLK_RALT, SpecialKey::kAlt},
    {SDLK_MODE, SpecialKey::kAlt},       {SDLK_LGUI, SpecialKey::kSystem},
    {SDLK_RGUI, SpecialKey::kSystem},    {SDLK_CAPSLOCK, SpecialKey::kCapsLock},
    {SDLK_NUMLOCKCLEAR, SpecialKey::kNumLock}, {SDLK_SCROLLLOCK, SpecialKey::kScrollLock},
};

// The keypad's digit keys with Num Lock off act as the keys printed on them.
constexpr SpecialKeyOf kKeypadNavigation[] = {
    {SDLK_KP_8, SpecialKey::kUp},     {SDLK_KP_2, SpecialKey::kDown},
    {SDLK_KP_4, SpecialKey::kLeft},   {SDLK_KP_6, SpecialKey::kRight},
    {SDLK_KP_7, SpecialKey::kHome},   {SDLK_KP_1, SpecialKey::kEnd},
    {SDLK_KP_9, SpecialKey::kPageUp}, {SDLK_KP_3, SpecialKey::kPageDown},
    {SDLK_KP_0, SpecialKey::kInsert}, {SDLK_KP_PERIOD, SpecialKey::kDelete},
    {SDLK_KP_5, SpecialKey::kOther},
};

struct KeypadCharacter {
  SDL_Keycode sym;
  char character;
  bool needs_num_lock;
};

constexpr KeypadCharacter kKeypadCharacters[] = {
    {SDLK_KP_0, '0', true}, {SDLK_KP_1, '1', true}, {SDLK_KP_2, '2', true}, {SDLK_KP_3, '3', true},
    {SDLK_KP_4, '4', true}, {SDLK_KP_5, '5', true}, {SDLK_KP_6, '6', true}, {SDLK_KP_7, '7', true},
    {SDLK_KP_8, '8', true}, {SDLK_KP_9, '9', true}, {SDLK_KP_PERIOD, '.', true},
    {SDLK_KP_DIVIDE, '/', false}, {SDLK_KP_MULTIPLY, '*', false},
    {SDLK_KP_MINUS, '-', false}, {SDLK_KP_PLUS, '+', false},
};

template <typename Table>
std::optional<SpecialKey> Find(const Table& table, SDL_Keycode sym) {
  for (const auto& entry : table) {
    if (entry.sym == sym) return entry.key;
  }
  return std::nullopt;
}

KeyEntry SpecialEntry(SpecialKey key) { return {SpecialKeyEventCode(key), SpecialKeyTypedEntry(key)}; }

bool IsLetter(SDL_Keycode sym) { return sym >= SDLK_a && sym <= SDLK_z; }
bool CtrlHeld(Uint16 mod) { return (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_MODE)) == 0; }
bool NumLockOn(Uint16 mod) { return (mod & KMOD_NUM) != 0; }

// A letter as typed: capital when Shift xor Caps Lock.
int LetterAsTyped(const SDL_Keysym& key) {
  const bool capital = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
  return capital ? key.sym - SDLK_a + 'A' : key.sym;
}

const KeypadCharacter* KeypadCharacterOf(const SDL_Keysym& key) {
  for (const auto& entry : kKeypadCharacters) {
    if (entry.sym == key.sym && (NumLockOn(key.mod) || !entry.needs_num_lock)) return &entry;
  }
  return nullptr;
}

bool IsPrintable(const SDL_Keysym& key) {
  if (KeypadCharacterOf(key) != nullptr) return true;
  return (key.sym & SDLK_SCANCODE_MASK) == 0 && key.sym >= SDLK_SPACE && key.sym != SDLK_DELETE;
}

// The entry of a key taken whole at its key-down; none for a key whose
// character, if it has one, comes with its text-input event.
std::optional<KeyEntry> KeyDownEntry(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return KeyEntry{kKeyEnter, "\r"};
    case SDLK_BACKSPACE: return KeyEntry{kKeyBackspace, "\b"};
    case SDLK_TAB: return KeyEntry{kKeyTab, "\t"};
    case SDLK_ESCAPE: return KeyEntry{kKeyEscape, "\x1b"};
    default: break;
  }
  if (const auto special = Find(kSpecialKeys, key.sym)) return SpecialEntry(*special);
  if (!NumLockOn(key.mod)) {
    if (const auto special = Find(kKeypadNavigation, key.sym)) return SpecialEntry(*special);
  }
  if (IsLetter(key.sym) && CtrlHeld(key.mod)) {
    return KeyEntry{LetterAsTyped(key), std::string(1, static_cast<char>(key.sym - SDLK_a + kFirstControlCode))};
  }
  return std::nullopt;
}

// The entry of a key whose text never came: its character as its layout
// key gives it, or a code of ours for a key without one.
KeyEntry LayoutKeyEntry(const SDL_Keysym& key) {
  if (const KeypadCharacter* keypad = KeypadCharacterOf(key)) return CharacterKeyEntry(keypad->character);
  if (IsLetter(key.sym)) return CharacterKeyEntry(static_cast<char32_t>(LetterAsTyped(key)));
  if (IsPrintable(key)) return CharacterKeyEntry(static_cast<char32_t>(key.sym));
  return SpecialEntry(SpecialKey::kOther);
}

}  // namespace

std::vector<KeyEntry> KeyTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: return KeyDown(event.key.keysym);
    case SDL_KEYUP: return KeyUp(event.key.keysym);
    case SDL_TEXTINPUT: return TextInput(event.text.text);
    default: return {};
  }
}

KeyEntry KeyTranslator::Press(SDL_Scancode scancode, KeyEntry entry) {
  held_codes_[scancode] = entry.event_code;
  return entry;
}

std::vector<KeyEntry> KeyTranslator::FinishEvents() {
  // A printable key keeps waiting: an input method may send its text later.
  if (awaiting_text_ && !IsPrintable(awaited_key_)) return ResolveAwaitedKey();
  return {};
}

std::vector<KeyEntry> KeyTranslator::ResolveAwaitedKey() {
  if (!awaiting_text_) return {};
  awaiting_text_ = false;
  return {Press(awaited_key_.scancode, LayoutKeyEntry(awaited_key_))};
}

// A repeat (SDL's repeat flag) is a key-down like the first: it yields its
// press code and typed entry again.
std::vector<KeyEntry> KeyTranslator::KeyDown(const SDL_Keysym& key) {
  std::vector<KeyEntry> entries = ResolveAwaitedKey();
  swallow_text_ = false;
  if (const auto entry = KeyDownEntry(key)) {
    // A modifier never brings text: text after one is typed on a key SDL
    // took for a modifier by its place on the keyboard.
    swallow_text_ = !entry->typed.empty();
    entries.push_back(Press(key.scancode, *entry));
  } else {
    awaiting_text_ = true;
    awaited_key_ = key;
  }
  return entries;
}

std::vector<KeyEntry> KeyTranslator::KeyUp(const SDL_Keysym& key) {
  std::vector<KeyEntry> entries = ResolveAwaitedKey();
  swallow_text_ = false;
  int code = 0;
  if (const auto held = held_codes_.find(key.scancode); held != held_codes_.end()) {
    code = held->second;
    held_codes_.erase(held);
  } else {
    // Pressed before the window had the keyboard.
    const auto entry = KeyDownEntry(key);
    code = entry ? entry->event_code : LayoutKeyEntry(key).event_code;
  }
  entries.push_back(KeyEntry{-code, {}});
  return entries;
}

std::vector<KeyEntry> KeyTranslator::TextInput(const char* utf8) {
  if (swallow_text_) {
    swallow_text_ = false;
    return {};
  }
  std::vector<KeyEntry> entries;
  const std::string_view text(utf8);
  for (std::size_t pos = 0; pos < text.size();) {
    KeyEntry entry = CharacterKeyEntry(DecodeUtf8(text, pos));
    if (awaiting_text_) {
      awaiting_text_ = false;
      entries.push_back(Press(awaited_key_.scancode, std::move(entry)));
    } else {
      // Text that no key press brought (an input method's): press and release.
      const int code = entry.event_code;
      entries.push_back(std::move(entry));
      entries.push_back(KeyEntry{-code, {}});
    }
  }
  return entries;
}

void PushKeyEntries(const std::vector<KeyEntry>& entries, KeyQueues& keys) {
  for (const KeyEntry& entry : entries) {
    keys.PushEvent(entry.event_code);
    keys.PushTyped(entry.typed);
  }
}

}  // namespace gv
