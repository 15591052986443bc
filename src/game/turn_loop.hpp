#pragma once
// The main screen of every turn.

#include "game/state.hpp"

namespace gv {

// Clears the screen and draws the header (title box, compass, help line)
// and the current room's description; the cursor is left below it, where
// the prompt goes.
void DrawMainScreen(Game& game);

}  // namespace gv
