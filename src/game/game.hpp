#pragma once
// The game's one entry point.

#include "platform/text_screen.hpp"

namespace gv {

// Runs one whole game on the calling thread: start-up, prologue, then turn
// after turn until an ending closes the program through EndProgram. Never
// returns; call it on the game's own thread.
[[noreturn]] void GameMain(TextScreen& screen);

}  // namespace gv
