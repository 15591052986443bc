/*
 * Lets the game's thread draw on a screen model while a back end copies pictures out of it, with
 * one mutex around both. Drawing raises a version number and notifies the host; TakeFrame compares
 * that number with the caller's and hands over a picture only when they differ. Window, clock and
 * key calls go to the host or the key queues without taking that mutex.
 */
#include "platform/text_screen.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/host.hpp"

namespace gv {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kEndProgramPollSeconds = 0.1;
constexpr std::string_view kPressAnyKey = "Press any key to continue";
}  // namespace

TextScreen::TextScreen(Host& host) : host_(host) {}

void TextScreen::SetWindowTitle(std::string_view title) { host_.SetWindowTitle(title); }
void TextScreen::SelectTextScreen() { host_.SelectTextScreen(); }
void TextScreen::SetWindowIcon() { host_.SetWindowIcon(); }

// While presentation is on request the version stays put, so TakeFrame goes on returning false
// however much is drawn.
void TextScreen::MarkChanged() {
  if (!presentation_automatic_) return;
  ++frame_version_;
  host_.FrameChanged(FrameChange::kDrawn);
}

void TextScreen::SetColours(int foreground, int background) {
  std::lock_guard lock(display_mutex_);
  model_.SetColours(foreground, background);
}

void TextScreen::ClearScreen() {
  std::lock_guard lock(display_mutex_);
  model_.Clear();
  MarkChanged();
}

void TextScreen::PrintText(std::string_view text, LineEnd line_end) {
  std::lock_guard lock(display_mutex_);
  model_.Print(text, line_end == LineEnd::kYes);
  MarkChanged();
}

void TextScreen::MoveCursor(int row, int column) {
  std::lock_guard lock(display_mutex_);
  model_.MoveCursor(row, column);
}

int TextScreen::CursorRow() const {
  std::lock_guard lock(display_mutex_);
  return model_.CursorRow();
}

int TextScreen::CursorColumn() const {
  std::lock_guard lock(display_mutex_);
  return model_.CursorColumn();
}

void TextScreen::CopyPage(int from, int to) {
  std::lock_guard lock(display_mutex_);
  model_.CopyPage(from, to);
  // TakeFrame shows page 0 or a copy of it, so a copy into page 1 alters no visible picture.
  if (to == 0) MarkChanged();
}

void TextScreen::PresentScreen() {
  std::lock_guard lock(display_mutex_);
  presentation_automatic_ = false;
  // A copy, so that drawing done after this call stays hidden until the next one.
  presented_ = model_.Page(0);
  ++frame_version_;
  host_.FrameChanged(FrameChange::kPresented);
}

void TextScreen::AutoPresent() {
  std::lock_guard lock(display_mutex_);
  presentation_automatic_ = true;
  // Works only after the flag is set; it brings out whatever was drawn while presentation was on
  // request.
  MarkChanged();
}

bool TextScreen::TakeFrame(Frame& frame, std::uint64_t& version) const {
  std::lock_guard lock(display_mutex_);
  // Versions may be skipped: a caller at 4 when the counter stands at 7 gets just the latest
  // picture.
  if (version == frame_version_) return false;
  frame = presentation_automatic_ ? model_.Page(0) : presented_;
  version = frame_version_;
  return true;
}

Frame TextScreen::PageSnapshot(int page) const {
  std::lock_guard lock(display_mutex_);
  return model_.Page(page);
}

std::string TextScreen::ReadTypedChar() { return keys_.PopTyped(); }
int TextScreen::ReadKeyEvent() { return keys_.PopEvent(); }
void TextScreen::WaitForTypedChar() { host_.WaitForTypedChar(keys_); }

double TextScreen::TimeOfDay() {
  // A start at 86390 s plus 15 s of running gives 86405, which wraps to 5.
  const double since_midnight = std::fmod(host_.TimeOfDayAtStart() + host_.MonotonicSeconds(), kSecondsPerDay);
  const double tenths = std::nearbyint(since_midnight * 10.0) / 10.0;
  // Rounding can reach midnight itself: 86399.97 becomes 86400.0, returned as 0.
  return tenths >= kSecondsPerDay ? tenths - kSecondsPerDay : tenths;
}

void TextScreen::PaceLoop(int passes_per_second) {
  host_.SleepUntil(pacer_.NextPassTime(host_.MonotonicSeconds(), passes_per_second));
}

void TextScreen::EndProgram() {
  {
    // The lock ends with this block because AutoPresent takes the same non-recursive mutex.
    std::lock_guard lock(display_mutex_);
    model_.ClearRow(kScreenRows);
    model_.MoveCursor(kScreenRows, 1);
    model_.Print(kPressAnyKey, false);
  }
  // Drops keys typed earlier, which would otherwise end the program before the prompt is read.
  while (!keys_.PopTyped().empty()) {
  }
  // The prompt went straight to the model without MarkChanged, so this call is what gets it shown.
  AutoPresent();
  while (keys_.PopTyped().empty()) {
    host_.SleepUntil(host_.MonotonicSeconds() + kEndProgramPollSeconds);
  }
  host_.CloseAndExit();
  std::abort();  // a host that returns from CloseAndExit is broken
}

}  // namespace gv
