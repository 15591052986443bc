#pragma once
// The text-screen platform: everything the game may touch of screen, keyboard
// and clock. The game calls it from its one thread; the back end (window or
// headless) fills the key queues and shows the screen on threads of its own.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/keyboard.hpp"
#include "platform/pacer.hpp"
#include "platform/screen.hpp"

namespace gv {

class Host;

enum class LineEnd { kNo, kYes };

class TextScreen {
 public:
  explicit TextScreen(Host& host);

  // Window set-up, used once at start.
  void SetWindowTitle(std::string_view title);
  // Selects the 80 x 30 character screen (640 x 480 pixels, 16 colours).
  void SelectTextScreen();
  void SetWindowIcon();

  // Colours for later drawing, from the 16-colour palette (0..15).
  void SetColours(int foreground, int background);
  // Fills page 0 with the background colour; cursor to row 1, column 1.
  void ClearScreen();
  // Prints Windows-1252 bytes at the cursor by the wrap and scroll rules of
  // the screen model; never writes outside the grid.
  void PrintText(std::string_view text, LineEnd line_end);
  // Rows 1..30, columns 1..80; values outside are clamped.
  void MoveCursor(int row, int column);
  int CursorRow() const;
  int CursorColumn() const;
  // Copies the whole picture between page 0 and page 1; cursor and colours stay.
  void CopyPage(int from, int to);

  // Shows page 0 as it is now and switches presentation to on-request.
  void PresentScreen();
  // Presentation automatic again (about 30 frames a second).
  void AutoPresent();

  // The oldest typed entry (one or two bytes), or the empty text when none.
  std::string ReadTypedChar();
  // The oldest key event (press > 0, release < 0), or 0 when none.
  int ReadKeyEvent();
  // Blocks (sleeping) until the typed-character queue holds an entry; takes nothing.
  void WaitForTypedChar();

  // Seconds since local midnight, rounded to tenths; restarts at 0 at midnight.
  double TimeOfDay();
  // Holds a loop to n passes a second; sleeps, never spins.
  void PaceLoop(int passes_per_second);

  // Row 30 gets "Press any key to continue"; waits for one new typed key,
  // then closes the window and ends the program with exit code 0.
  [[noreturn]] void EndProgram();

  // For back ends: the picture to show now and whether it changed since the
  // version given. Thread-safe.
  bool TakeFrame(Frame& frame, std::uint64_t& version) const;
  // A copy of page 0 or page 1 as it stands. Thread-safe.
  Frame PageSnapshot(int page) const;
  KeyQueues& Keys() { return keys_; }

 private:
  void MarkChanged();  // requires display_mutex_

  Host& host_;
  mutable std::mutex display_mutex_;
  ScreenModel model_;
  bool presentation_automatic_ = true;
  Frame presented_{};
  // 0 until the first drawing, so that no empty picture is shown before it.
  std::uint64_t frame_version_ = 0;
  KeyQueues keys_;
  Pacer pacer_;
};

}  // namespace gv
