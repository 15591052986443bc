// A small program that drives the real window end to end: it prints a few
// lines, echoes every typed entry and the key events, and ends through
// EndProgram on Enter.
//   window_check                  in the window
//   window_check --headless KEYS  the same program on the headless back end
//                                 after typing KEYS (UTF-8); prints the 30
//                                 presented rows, for comparison

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp1252.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/window_app.hpp"
#include "platform/text_screen.hpp"

namespace {

constexpr int kEchoRow = 6;
constexpr int kKeysRow = 8;
constexpr std::size_t kRowWidth = 80;
constexpr int kPassesPerSecond = 30;

constexpr auto kTitle = gv::ToCp1252Line("Glaciera Vendoth — window check");
constexpr auto kSample = gv::ToCp1252Line("Windows-1252: “Frozen” — ‘cold’… ¦ éñüß £€©");

// The label and as many of the last items as fit one row; each item starts
// with a blank, and the oldest go first.
std::string LastThatFit(const std::string& label, std::string items) {
  while (label.size() + items.size() > kRowWidth) {
    const auto next = items.find(' ', 1);
    items.erase(0, next == std::string::npos ? 1 : next);
  }
  return label + items;
}

void ShowRow(gv::TextScreen& screen, int row, std::string text) {
  text.resize(kRowWidth, ' ');
  screen.MoveCursor(row, 1);
  screen.PrintText(text, gv::LineEnd::kNo);
}

// A typed entry as readable text: a character as itself, a control code as
// ^X, an extended key's two bytes as [scan code].
std::string Echo(const std::string& entry) {
  if (entry.size() == 2 && entry[0] == '\0') return "[" + std::to_string(static_cast<unsigned char>(entry[1])) + "]";
  const auto byte = static_cast<unsigned char>(entry[0]);
  if (byte < 0x20) return std::string{'^', static_cast<char>(byte + '@')};
  return entry;
}

void WindowCheck(gv::TextScreen& screen) {
  screen.SetWindowTitle(kTitle.View());
  screen.SelectTextScreen();
  screen.SetColours(15, 0);
  screen.ClearScreen();
  screen.SetWindowIcon();
  screen.PrintText(kTitle.View(), gv::LineEnd::kYes);
  screen.PrintText(kSample.View(), gv::LineEnd::kYes);
  screen.SetColours(14, 1);
  screen.PrintText("Yellow on blue", gv::LineEnd::kNo);
  screen.SetColours(15, 0);
  screen.PrintText("", gv::LineEnd::kYes);
  screen.PrintText("Type keys; Enter ends.", gv::LineEnd::kYes);
  screen.PrintText("Press a key to begin.", gv::LineEnd::kYes);
  // A blocking wait for the first key, then a paced loop: the two ways the
  // game waits for keys.
  screen.WaitForTypedChar();
  screen.ReadTypedChar();
  std::string echo;
  std::string keys;
  for (bool ended = false; !ended;) {
    screen.PaceLoop(kPassesPerSecond);
    for (int code = screen.ReadKeyEvent(); code != 0; code = screen.ReadKeyEvent()) keys += " " + std::to_string(code);
    std::string entry;
    while (!ended && !(entry = screen.ReadTypedChar()).empty()) {
      ended = entry == "\r";
      if (!ended) echo += Echo(entry);
    }
    ShowRow(screen, kEchoRow, LastThatFit(">", echo));
    ShowRow(screen, kKeysRow, LastThatFit("Keys:", keys));
  }
  screen.EndProgram();
}

int RunHeadless(const char* keys) {
  gv::headless::Session session(WindowCheck);
  session.Type(keys);
  session.Run();
  for (const std::string& row : session.PresentedRows()) {
    std::printf("%s\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--headless") == 0) return RunHeadless(argv[2]);
  return gv::RunInWindow(WindowCheck);
}
