/*
 * Feeds scripted key presses, releases and text input to KeyTranslator and compares the KeyEntry
 * list that comes out. Each Case holds Steps; EventOf turns a step into an SDL event, and
 * Translate sends them in order through one translator, calling FinishEvents where a pump ends.
 * The order matters because SDL reports a key and the text it produces as separate events, so a
 * printable press is complete only when its text has arrived or is known to be missing. The last
 * test passes finished entries on to KeyQueues, where event codes and typed bytes are read
 * separately.
 */
#include "platform/sdl/key_translator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.hpp"

namespace gv {

// Typed bytes in hex, so a failing case shows control bytes.
void PrintTo(const KeyEntry& entry, std::ostream* out) {
  *out << "{" << entry.event_code << ", \"";
  // A negative char is sign-extended by the cast, and the mask cuts it back to one byte, so '\xE9'
  // prints as \xe9. Switching back to std::dec keeps later event codes decimal.
  for (char byte : entry.typed) *out << "\\x" << std::hex << (static_cast<unsigned>(byte) & 0xFF) << std::dec;
  *out << "\"}";
}

namespace {

// One SDL event, or the end of one pump's events.
struct Step {
  // A kRepeat is a key-down event with SDL's repeat flag set. A kEndOfPump has no SDL event of its
  // own: Translate calls FinishEvents for it.
  enum Kind { kDown, kRepeat, kUp, kText, kEndOfPump } kind;
  SDL_Keycode sym = SDLK_UNKNOWN;
  Uint16 mod = KMOD_NONE;
  std::string text;
};

Step Down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {Step::kDown, sym, mod, {}}; }
Step Repeat(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {Step::kRepeat, sym, mod, {}}; }
Step Up(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {Step::kUp, sym, mod, {}}; }
// SDL delivers text input as UTF-8, so the cases write their characters that way and expect
// Windows-1252 bytes back.
Step Text(std::string utf8) { return {Step::kText, SDLK_UNKNOWN, KMOD_NONE, std::move(utf8)}; }
const Step kEndOfPump{Step::kEndOfPump, SDLK_UNKNOWN, KMOD_NONE, {}};

KeyEntry Press(int code, std::string typed) { return {code, std::move(typed)}; }
// A release carries the negated code of its press and types nothing.
KeyEntry Release(int code) { return {-code, {}}; }
// The braces build a string of exactly two characters. A literal starting with a zero byte would
// be cut to an empty string when converted from a char pointer.
std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// A key's identity on the keyboard; any value distinct per key will do.
SDL_Scancode ScancodeOf(SDL_Keycode sym) { return static_cast<SDL_Scancode>((sym & ~SDLK_SCANCODE_MASK) % 512); }

SDL_Event EventOf(const Step& step) {
  SDL_Event event{};
  if (step.kind == Step::kText) {
    event.type = SDL_TEXTINPUT;
    // std::string::copy writes no terminator. The event starts zeroed and the copy stops one byte
    // short of the array, so the text always ends in a zero byte.
    step.text.copy(event.text.text, sizeof(event.text.text) - 1);
    return event;
  }
  event.type = step.kind == Step::kUp ? SDL_KEYUP : SDL_KEYDOWN;
  event.key.repeat = step.kind == Step::kRepeat ? 1 : 0;
  event.key.keysym.sym = step.sym;
  // The scancode depends on sym alone, so a press and its release match even when the modifiers
  // changed in between.
  event.key.keysym.scancode = ScancodeOf(step.sym);
  event.key.keysym.mod = step.mod;
  return event;
}

// Runs the steps as the window's pump does, ending with the end of a pump.
std::vector<KeyEntry> Translate(const std::vector<Step>& steps) {
  // Each case gets a new translator, so no held key carries over from another case.
  KeyTranslator translator;
  std::vector<KeyEntry> entries;
  auto append = [&entries](std::vector<KeyEntry> more) { entries.insert(entries.end(), more.begin(), more.end()); };
  for (const Step& step : steps) {
    append(step.kind == Step::kEndOfPump ? translator.FinishEvents() : translator.Translate(EventOf(step)));
  }
  // Settles a press still waiting for its text when the case ends without a release or an explicit
  // end of pump.
  append(translator.FinishEvents());
  return entries;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<KeyEntry> entries;
};

// GoogleTest finds this overload through the argument's namespace and names a failing case instead
// of dumping its vectors.
void PrintTo(const Case& test_case, std::ostream* out) { *out << test_case.name; }

class KeyTranslatorTest : public testing::TestWithParam<Case> {};

TEST_P(KeyTranslatorTest, GivesTheQueueEntriesOfEachPress) {
  EXPECT_EQ(Translate(GetParam().steps), GetParam().entries);
}

// The event code of a letter is the character it produced, so 'a' gives 97 and 'A' gives 65. The
// release must repeat the code of its press: with Shift let go first, the later release of the key
// is still 65 and not 97. When no text arrives at all, the letter follows from the key and its
// modifiers, so Shift with the a key still gives 65 and "A".
const Case kLetters[] = {
    {"LetterTakesItsTextOnce", {Down(SDLK_a), Text("a"), Up(SDLK_a)}, {Press(97, "a"), Release(97)}},
    {"ShiftGivesCapital",
     {Down(SDLK_LSHIFT), Down(SDLK_a, KMOD_LSHIFT), Text("A"), Up(SDLK_a, KMOD_LSHIFT), Up(SDLK_LSHIFT)},
     {Press(298, ""), Press(65, "A"), Release(65), Release(298)}},
    {"CapsLockGivesCapital", {Down(SDLK_q, KMOD_CAPS), Text("Q"), Up(SDLK_q, KMOD_CAPS)}, {Press(81, "Q"), Release(81)}},
    {"ShiftWithCapsLockGivesSmall",
     {Down(SDLK_q, KMOD_CAPS | KMOD_RSHIFT), Text("q"), Up(SDLK_q, KMOD_CAPS | KMOD_RSHIFT)},
     {Press(113, "q"), Release(113)}},
    {"ReleaseMatchesPressAfterShiftLetGo",
     {Down(SDLK_LSHIFT), Down(SDLK_a, KMOD_LSHIFT), Text("A"), Up(SDLK_LSHIFT), Up(SDLK_a)},
     {Press(298, ""), Press(65, "A"), Release(298), Release(65)}},
    {"OverlappingPresses",
     {Down(SDLK_a), Text("a"), Down(SDLK_b), Text("b"), Up(SDLK_a), Up(SDLK_b)},
     {Press(97, "a"), Press(98, "b"), Release(97), Release(98)}},
    {"HeldKeyRepeats",
     {Down(SDLK_z), Text("z"), Repeat(SDLK_z), Text("z"), Repeat(SDLK_z), Text("z"), Up(SDLK_z)},
     {Press(122, "z"), Press(122, "z"), Press(122, "z"), Release(122)}},
    {"PrintableKeyWithoutTextTakesItsLayoutKeyAtRelease",
     {Down(SDLK_a, KMOD_LSHIFT), kEndOfPump, Up(SDLK_a, KMOD_LSHIFT)}, {Press(65, "A"), Release(65)}},
};
INSTANTIATE_TEST_SUITE_P(Letters, KeyTranslatorTest, testing::ValuesIn(kLetters),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes are Windows-1252 bytes, so the euro sign gives 128; a character outside that set types "?"
// under code 511, which is also the code of a key without a character. Text that belongs to no key
// gets a press and a release at once, since no key-up will follow it. The same holds for text on a
// key already reported as a modifier, and for the 'b' of "ab": it is released immediately, while
// the key itself stays tied to 'a' until its own key-up.
const Case kCharacters[] = {
    {"Blank", {Down(SDLK_SPACE), Text(" "), Up(SDLK_SPACE)}, {Press(32, " "), Release(32)}},
    {"DigitAsTyped", {Down(SDLK_7), Text("7"), Up(SDLK_7)}, {Press(55, "7"), Release(55)}},
    {"PunctuationAsTyped", {Down(SDLK_1, KMOD_LSHIFT), Text("!"), Up(SDLK_1)}, {Press(33, "!"), Release(33)}},
    {"Windows1252Letter", {Down(SDLK_e), Text("é"), Up(SDLK_e)}, {Press(233, "\xE9"), Release(233)}},
    {"Windows1252Euro", {Down(SDLK_e, KMOD_RALT), Text("€"), Up(SDLK_e)}, {Press(128, "\x80"), Release(128)}},
    {"OutsideWindows1252IsQuestionMark", {Down(SDLK_q), Text("ж"), Up(SDLK_q)}, {Press(511, "?"), Release(511)}},
    {"ComposedAfterDeadKey",
     {Down(SDLK_UNKNOWN), kEndOfPump, Up(SDLK_UNKNOWN), Down(SDLK_e), Text("é"), Up(SDLK_e)},
     {Press(511, Extended(255)), Release(511), Press(233, "\xE9"), Release(233)}},
    {"TextWithoutKeyPressesAndReleases", {Text("ü")}, {Press(252, "\xFC"), Release(252)}},
    {"TextOnAKeyTakenForAModifier",
     {Down(SDLK_MODE), Text("€"), Up(SDLK_MODE)}, {Press(256 + 56, ""), Press(128, "\x80"), Release(128), Release(256 + 56)}},
    {"SecondCharacterOfOneTextStandsAlone",
     {Down(SDLK_x), Text("ab"), Up(SDLK_x)}, {Press(97, "a"), Press(98, "b"), Release(98), Release(97)}},
    {"KeypadDigitWithNumLock", {Down(SDLK_KP_8, KMOD_NUM), Text("8"), Up(SDLK_KP_8, KMOD_NUM)}, {Press(56, "8"), Release(56)}},
    {"KeypadOperatorWithoutNumLock", {Down(SDLK_KP_PLUS), Text("+"), Up(SDLK_KP_PLUS)}, {Press(43, "+"), Release(43)}},
    {"KeyWithoutCharacter", {Down(SDLK_PRINTSCREEN), Up(SDLK_PRINTSCREEN)}, {Press(511, Extended(255)), Release(511)}},
    {"KeyWithoutCharacterAtEndOfPump", {Down(SDLK_APPLICATION)}, {Press(511, Extended(255))}},
};
INSTANTIATE_TEST_SUITE_P(Characters, KeyTranslatorTest, testing::ValuesIn(kCharacters),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter, Backspace, Tab and Escape type their control character without any text event. With Ctrl
// the event code stays that of the letter, but the typed byte is its place in the alphabet: a
// gives 1 and z gives 26, or 0x1a. The "a" that arrives as text in CtrlLetter must not be typed as
// well.
const Case kControlKeys[] = {
    {"Enter", {Down(SDLK_RETURN), Up(SDLK_RETURN)}, {Press(13, "\r"), Release(13)}},
    {"KeypadEnter", {Down(SDLK_KP_ENTER), Up(SDLK_KP_ENTER)}, {Press(13, "\r"), Release(13)}},
    {"Backspace", {Down(SDLK_BACKSPACE), Up(SDLK_BACKSPACE)}, {Press(8, "\b"), Release(8)}},
    {"Tab", {Down(SDLK_TAB), Up(SDLK_TAB)}, {Press(9, "\t"), Release(9)}},
    {"Escape", {Down(SDLK_ESCAPE), Up(SDLK_ESCAPE)}, {Press(27, "\x1b"), Release(27)}},
    {"CtrlLetter",
     {Down(SDLK_LCTRL), Down(SDLK_a, KMOD_LCTRL), Text("a"), Up(SDLK_a, KMOD_LCTRL), Up(SDLK_LCTRL)},
     {Press(285, ""), Press(97, "\x01"), Release(97), Release(285)}},
    {"CtrlShiftLastLetter", {Down(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT)}, {Press(90, "\x1a")}},
    {"EnterRepeats", {Down(SDLK_RETURN), Repeat(SDLK_RETURN), Up(SDLK_RETURN)},
     {Press(13, "\r"), Press(13, "\r"), Release(13)}},
};
INSTANTIATE_TEST_SUITE_P(ControlKeys, KeyTranslatorTest, testing::ValuesIn(kControlKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Extended keys: a press code of 256 and more, a typed 0 and the PC scan code.
Case ExtendedCase(const char* name, SDL_Keycode sym, int scan_code, Uint16 mod = KMOD_NONE) {
  // For the up arrow, scan code 72 gives press code 328, typed bytes 0 and 72, and release code
  // -328.
  return {name, {Down(sym, mod), Up(sym, mod)}, {Press(256 + scan_code, Extended(scan_code)), Release(256 + scan_code)}};
}

// Without NumLock the keypad's 8 and period act as the up arrow and Delete, and Shift does not
// change an arrow's codes. A release whose press was never seen takes its code from the key
// itself: 256 + 80 = 336 for the down arrow and 99 for c.
const Case kExtendedKeys[] = {
    ExtendedCase("Up", SDLK_UP, 72),         ExtendedCase("Down", SDLK_DOWN, 80),
    ExtendedCase("Left", SDLK_LEFT, 75),     ExtendedCase("Right", SDLK_RIGHT, 77),
    ExtendedCase("Home", SDLK_HOME, 71),     ExtendedCase("End", SDLK_END, 79),
    ExtendedCase("PageUp", SDLK_PAGEUP, 73), ExtendedCase("PageDown", SDLK_PAGEDOWN, 81),
    ExtendedCase("Insert", SDLK_INSERT, 82), ExtendedCase("Delete", SDLK_DELETE, 83),
    ExtendedCase("F1", SDLK_F1, 59),         ExtendedCase("F10", SDLK_F10, 68),
    ExtendedCase("F11", SDLK_F11, 133),      ExtendedCase("F12", SDLK_F12, 134),
    ExtendedCase("KeypadUpWithoutNumLock", SDLK_KP_8, 72),
    ExtendedCase("KeypadDeleteWithoutNumLock", SDLK_KP_PERIOD, 83),
    ExtendedCase("ShiftedArrow", SDLK_LEFT, 75, KMOD_LSHIFT),
    {"ArrowRepeats", {Down(SDLK_UP), Repeat(SDLK_UP), Up(SDLK_UP)},
     {Press(328, Extended(72)), Press(328, Extended(72)), Release(328)}},
    {"ReleaseOfKeyPressedElsewhere", {Up(SDLK_DOWN), Up(SDLK_c)}, {Release(336), Release(99)}},
};
INSTANTIATE_TEST_SUITE_P(ExtendedKeys, KeyTranslatorTest, testing::ValuesIn(kExtendedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Modifiers and locks alone: an event code of 256 and more, nothing typed.
TEST(KeyTranslatorModifiers, AloneGiveEventsButNoTypedEntry) {
  for (SDL_Keycode sym : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_MODE,
                          SDLK_LGUI, SDLK_RGUI, SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK}) {
    // One loop covers all the keys, so the trace names the key that failed.
    SCOPED_TRACE(SDL_GetKeyName(sym));
    const std::vector<KeyEntry> entries = Translate({Down(sym), Up(sym)});
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_GE(entries[0].event_code, kFirstNonCharacterCode);
    EXPECT_EQ(entries[0].typed, "");
    EXPECT_EQ(entries[1], Release(entries[0].event_code));
  }
}

// Both queues are filled by one call but drained independently: reading all typed entries first
// leaves every event code in place. Shift and the release add nothing to the typed queue. An empty
// queue answers "" for typed entries and 0 for events.
TEST(KeyTranslatorQueues, PushesEventThenTypedEntryInOrder) {
  KeyQueues keys;
  PushKeyEntries({Press(298, ""), Press(65, "A"), Release(65), Press(328, Extended(72))}, keys);
  EXPECT_EQ(keys.PopTyped(), "A");
  EXPECT_EQ(keys.PopTyped(), Extended(72));
  EXPECT_EQ(keys.PopTyped(), "");
  for (int code : {298, 65, -65, 328}) EXPECT_EQ(keys.PopEvent(), code);
  EXPECT_EQ(keys.PopEvent(), 0);
}

}  // namespace
}  // namespace gv
