#pragma once
// The full-screen texts: prologue, help, inventory, examine and talk, and
// the three endings. Each clears the screen and draws from the top; the
// endings close the program.

#include <span>
#include <string_view>

#include "game/state.hpp"
#include "platform/cp1252.hpp"

namespace gv {

// The game's only colours: bright white on black.
inline constexpr int kBrightWhite = 15;
inline constexpr int kBlack = 0;

// Discards every typed entry already waiting, then sleeps until one new
// key press yields an entry and discards that too. Modifier keys alone
// yield none, so they never end the wait.
void KeyWait(TextScreen& screen);

void PrologueScreen(TextScreen& screen);
void HelpScreen(TextScreen& screen);
void InventoryScreen(Game& game);

enum class ExamineSubject { kLantern, kPickaxe, kCarriedKeycard, kKeycardInSnow, kHologramExamined, kHologramTalk };

// What an examine or talk screen shows: its heading and its text lines.
struct ExaminePage {
  Cp1252Line heading;
  std::span<const Cp1252Line> lines;
};
const ExaminePage& ExaminePageOf(ExamineSubject subject);
void ExamineScreen(TextScreen& screen, ExamineSubject subject);

[[noreturn]] void FarewellScreen(TextScreen& screen);
[[noreturn]] void GameOverScreen(TextScreen& screen);
[[noreturn]] void VictoryScreen(TextScreen& screen);

}  // namespace gv
