#pragma once
// What a back end provides beneath TextScreen: a clock, sleeping, the
// window's set-up and the end of the program.

#include <string_view>

namespace gv {

class KeyQueues;

enum class FrameChange {
  kDrawn,      // page 0 changed while presentation is automatic
  kPresented,  // a finished picture was handed over to be shown now
};

class Host {
 public:
  virtual ~Host() = default;
  // A steady clock in seconds, counted from the host's start; never steps.
  virtual double MonotonicSeconds() = 0;
  // Local time of day, in seconds since midnight, at the host's start.
  virtual double TimeOfDayAtStart() = 0;
  // Sleeps until the steady clock reaches the given time.
  virtual void SleepUntil(double monotonic_seconds) = 0;
  // Sleeps until the typed-character queue holds an entry.
  virtual void WaitForTypedChar(KeyQueues& keys) = 0;
  virtual void SetWindowTitle(std::string_view title) = 0;
  virtual void SelectTextScreen() = 0;
  virtual void SetWindowIcon() = 0;
  // The picture to show has changed. Called on the program's thread with
  // the display locked: it must only take note, never draw or block.
  virtual void FrameChanged(FrameChange) {}
  // Closes the window and ends the program with exit code 0.
  [[noreturn]] virtual void CloseAndExit() = 0;
};

}  // namespace gv
