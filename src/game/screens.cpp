/*
 * Composes the full-screen pages as fixed-width lines at compile time and prints them on request.
 * Pages shown during play end in KeyWait and return to their caller, while the three endings
 * finish in EndProgram and do not come back. Most text is constant; the inventory is put together
 * from the game state when it is shown. The line builders throw on text that does not fit, which
 * for these constants stops the build.
 */
#include "game/screens.hpp"

#include <array>
#include <cstddef>

#include "game/screen_texts.hpp"
#include "game/text_lines.hpp"

namespace gv {

namespace {

constexpr std::size_t kScreenTextWidth = 79;
// For the body lines of the game-over page; its heading keeps the 79 cells of the other pages.
constexpr std::size_t kGameOverWidth = 78;
// Size 0, so printing it yields just a line end, while RunOf(' ', kScreenTextWidth) writes 79
// blanks.
constexpr Cp1252Line kEmptyLine{};

constexpr Cp1252Line kPrologueHeading = HeadingLine("Prologue", kScreenTextWidth);
constexpr Cp1252Line kPrologueClosing =
    PaddedLine(" Press 'Enter' to Begin Your Descent into the Glaciera Vendoth.", kScreenTextWidth);

// A line of the help box: backslashes in columns 1 and 79, the first text
// from column 3 and the second from column 31, so that its dashes align.
constexpr Cp1252Line BoxLine(std::string_view first = {}, std::string_view second = {}) {
  constexpr std::size_t kFirstColumn = 3, kSecondColumn = 31;
  Cp1252Line line = RunOf(' ', kScreenTextWidth);
  line.bytes[0] = line.bytes[kScreenTextWidth - 1] = '\\';
  auto place = [&line](std::string_view text, std::size_t column, std::size_t end_column) {
    // end_column is the first column the text may not touch. The longest second text, the 48
    // characters about examining, gives 31 + 48 = 79 and just fits before the closing backslash;
    // one more would stop the build.
    if (column + text.size() > end_column) throw "help text runs into its neighbour";
    // Bytes are copied as they are, without ToCp1252Line, so the help texts have to stay ASCII for
    // one byte to be one cell.
    for (std::size_t i = 0; i < text.size(); ++i) line.bytes[column - 1 + i] = text[i];
  };
  place(first, kFirstColumn, second.empty() ? kScreenTextWidth : kSecondColumn);
  place(second, kSecondColumn, kScreenTextWidth);
  return line;
}

constexpr Cp1252Line kBoxEdge = RunOf('_', kScreenTextWidth);
constexpr std::string_view kPressAnyKey = "PRESS ANY KEY...";

constexpr std::array<Cp1252Line, 18> kHelpLines = {
    kEmptyLine,
    kBoxEdge,
    BoxLine(),
    BoxLine("Glaciera Vendoth -- Basic Controls"),
    BoxLine(),
    BoxLine("North, South, East, or West - Move in available location"),
    BoxLine("Examine - Item or Object", "- Allows the player to examine an item or object"),
    BoxLine("Use - Item", "- Use and item"),
    BoxLine("Take - Item", "- Take or move an Item"),
    BoxLine("Talk", "- Talk to another character"),
    BoxLine("inventory", "- View your inventory"),
    BoxLine("Help", "- Brings up this screen"),
    BoxLine("End", "- End's game"),
    BoxLine(),
    BoxLine("*Everything from items, characters, and objects have a capital letter.*"),
    kBoxEdge,
    kEmptyLine,
    ToCp1252Line(kPressAnyKey),
};

constexpr std::string_view kInventoryTitle = "INVENTORY...";
constexpr std::string_view kLanternItem = "-An old dented tin lantern to vanquish the darkness.";
constexpr std::string_view kPickaxeItem = "-An old and trusty tool used by you for many years.";
constexpr std::string_view kKeycardItem = "-A sleek old security issue keycard.";

// Indexed by ExamineSubject.
constexpr std::array<ExaminePage, 6> kExaminePages = {{
    {HeadingLine("Lantern", kScreenTextWidth), kLanternLines},
    {HeadingLine("Pickaxe", kScreenTextWidth), kPickaxeLines},
    {HeadingLine("Key Card", kScreenTextWidth), kCarriedKeycardLines},
    {HeadingLine("Keycard", kScreenTextWidth), kKeycardInSnowLines},
    {HeadingLine("Hologram", kScreenTextWidth), kHologramExaminedLines},
    {HeadingLine("Hologram", kScreenTextWidth), kHologramTalkLines},
}};

constexpr Cp1252Line kFarewellRule = RunOf('_', kScreenTextWidth);
constexpr std::array<Cp1252Line, 6> kFarewellLines = {
    kFarewellRule,
    RunOf(' ', kScreenTextWidth),
    PaddedLine(" Thank you for playing -Glaciera Vendoth-. Until next time, the evil shall", kScreenTextWidth),
    PaddedLine(" return.", kScreenTextWidth),
    RunOf(' ', kScreenTextWidth),
    kFarewellRule,
};

constexpr std::array<Cp1252Line, 11> kGameOverLines = {
    HeadingLine("Game Over", kScreenTextWidth),
    kEmptyLine,
    PaddedLine(" The frigid silence settles around you, wrapping tighter as the darkness", kGameOverWidth),
    PaddedLine(" encroaches. Your strength has waned, swallowed by the merciless cold of the", kGameOverWidth),
    PaddedLine(" Arctic wasteland. The biting wind howls one final, lonely note, drowning your", kGameOverWidth),
    PaddedLine(" last thoughts in endless, icy void.", kGameOverWidth),
    kEmptyLine,
    PaddedLine(" Your fate is sealed, and now, it is only a matter of time before you, too,", kGameOverWidth),
    PaddedLine(" become a whisper in the shadows, lost to the endless dark.", kGameOverWidth),
    kEmptyLine,
    PaddedLine(" Press 'Enter' to Begin Your Descent back into reality.", kGameOverWidth),
};

constexpr Cp1252Line kVictoryHeading = HeadingLine("Congratulations!", kScreenTextWidth);
constexpr std::string_view kVictoryThanks = " Thank you for playing. -Glaciera Vendoth-";
constexpr std::string_view kVictoryCredit = " The Quorvendalith";

}  // namespace

void KeyWait(TextScreen& screen) {
  // Empties the queue first, so that a key typed ahead cannot dismiss a page before it has been
  // seen.
  while (!screen.ReadTypedChar().empty()) {
  }
  for (;;) {
    screen.WaitForTypedChar();
    // A wake-up that yields no entry goes back to waiting. Reading the entry also takes it out of
    // the queue, so it does not turn up in the next command line.
    if (!screen.ReadTypedChar().empty()) return;
  }
}

void PrologueScreen(TextScreen& screen) {
  // There is no ClearScreen before this, unlike on the other pages: the text starts at the current
  // cursor position.
  PrintEmptyLines(screen, 4);
  PrintLine(screen, kPrologueHeading.View());
  PrintEmptyLines(screen, 1);
  PrintLines(screen, kPrologueFirstLines);
  PrintEmptyLines(screen, 1);
  PrintLines(screen, kPrologueSecondLines);
  PrintEmptyLines(screen, 1);
  PrintLine(screen, kPrologueClosing.View());
  KeyWait(screen);
}

void HelpScreen(TextScreen& screen) {
  screen.ClearScreen();
  PrintLines(screen, kHelpLines);
  KeyWait(screen);
}

void InventoryScreen(Game& game) {
  TextScreen& screen = game.screen;
  screen.ClearScreen();
  PrintLine(screen, kInventoryTitle);
  PrintEmptyLines(screen, 1);
  // Each line appears only while its item is carried, so a new game, with has_keycard false, lists
  // two items.
  if (game.state.has_lantern) PrintLine(screen, kLanternItem);
  if (game.state.has_pickaxe) PrintLine(screen, kPickaxeItem);
  if (game.state.has_keycard) PrintLine(screen, kKeycardItem);
  PrintEmptyLines(screen, 1);
  PrintLine(screen, kPressAnyKey);
  KeyWait(screen);
}

// The cast ties the table's order to the enum's, so a new subject needs its page at the same
// position; at() throws std::out_of_range if there is none. The pages' lines are spans over
// constants with static storage, so they stay valid for the whole run.
const ExaminePage& ExaminePageOf(ExamineSubject subject) {
  return kExaminePages.at(static_cast<std::size_t>(subject));
}

void ExamineScreen(TextScreen& screen, ExamineSubject subject) {
  const ExaminePage& page = ExaminePageOf(subject);
  screen.ClearScreen();
  PrintLine(screen, page.heading.View());
  PrintLines(screen, page.lines);
  KeyWait(screen);
}

void FarewellScreen(TextScreen& screen) {
  screen.ClearScreen();
  PrintLines(screen, kFarewellLines);
  // Has to be the last call of an ending: the function is declared [[noreturn]], and returning
  // from it would be undefined behaviour.
  screen.EndProgram();
}

void GameOverScreen(TextScreen& screen) {
  screen.ClearScreen();
  PrintLines(screen, kGameOverLines);
  // The other two endings go straight to EndProgram; this one presents the finished page first.
  screen.PresentScreen();
  screen.EndProgram();
}

void VictoryScreen(TextScreen& screen) {
  // Set before the first print, so the page does not depend on colours left by earlier output.
  screen.SetColours(kBrightWhite, kBlack);
  screen.ClearScreen();
  PrintLine(screen, kVictoryHeading.View());
  PrintEmptyLines(screen, 1);
  PrintLines(screen, kVictoryFirstLines);
  PrintEmptyLines(screen, 1);
  PrintLines(screen, kVictorySecondLines);
  PrintEmptyLines(screen, 1);
  PrintLines(screen, kVictoryThirdLines);
  PrintEmptyLines(screen, 1);
  PrintLine(screen, kVictoryThanks);
  PrintEmptyLines(screen, 1);
  PrintLine(screen, kVictoryCredit);
  PrintEmptyLines(screen, 1);
  screen.EndProgram();
}

}  // namespace gv
