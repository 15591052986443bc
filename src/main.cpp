// Glaciera Vendoth: opens the window and runs the game on a thread of its own.
#include "game/game.hpp"
#include "platform/sdl/window_app.hpp"

int main() {
  return gv::RunInWindow([](gv::TextScreen& screen) { gv::GameMain(screen); });
}
