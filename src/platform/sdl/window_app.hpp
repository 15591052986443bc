#pragma once
// The game in a real window: the only entry point of the SDL back end.

#include <functional>

namespace gv {

class TextScreen;

// Opens the 640 x 480 window and runs `program` on a thread of its own; the
// calling thread (the main thread) keeps SDL: the event pump, the key
// translation and presentation, about 30 frames a second. Closing the window
// or EndProgram ends the process with exit code 0 and never returns here.
// Returns 0 when `program` returns, 1 when no window could be opened.
int RunInWindow(std::function<void(TextScreen&)> program);

}  // namespace gv
