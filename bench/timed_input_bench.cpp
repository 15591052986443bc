// The line editor's cost per pass, on the headless back end: at a typical
// prompt, and with a line long enough to scroll the screen on every pass.
// At 30 passes a second, 20 us of CPU a pass is under 0.1 % of one core.
#include <benchmark/benchmark.h>

#include <string>

#include "game/timed_input.hpp"
#include "game/turn_loop.hpp"
#include "game/world.hpp"
#include "platform/headless/headless.hpp"

namespace gv {
namespace {

// Runs the passes on the game's thread, as in the game; the virtual clock
// lets them go on without sleeping.
void EditorPasses(benchmark::State& state, int room, std::size_t letters) {
  headless::Session session([&](TextScreen& screen) {
    Game game{screen, GameState{}};
    FillExitHintTable(game.state.exit_hints);
    game.state.current_room = room;
    game.state.deadline = 1e12;  // never reached
    DrawMainScreen(game);
    screen.PrintText("> ", LineEnd::kNo);
    TimedCommandInput input(game);
    for (std::size_t i = 0; i < letters; ++i) screen.Keys().PushEvent('A');
    for (std::size_t i = 0; i < letters; ++i) input.Pass();
    for (auto _ : state) input.Pass();
  });
  session.Wait(1e9).Run();
}

void BM_PassAtATypicalPrompt(benchmark::State& state) { EditorPasses(state, 1, 8); }
void BM_PassWithA2000LetterLine(benchmark::State& state) { EditorPasses(state, 1, 2000); }
void BM_PassInATallRoom(benchmark::State& state) { EditorPasses(state, 31, 8); }

BENCHMARK(BM_PassAtATypicalPrompt);
BENCHMARK(BM_PassWithA2000LetterLine);
BENCHMARK(BM_PassInATallRoom);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
