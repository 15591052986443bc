// Figures for the hot paths of the screen: printing, page copies and the
// window's per-frame repaint (into a plain pixel array, as into the
// window's framebuffer).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/sdl/frame_presenter.hpp"
#include "platform/sdl/palette.hpp"

namespace gv {
namespace {

struct Picture {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWindowWidth * kWindowHeight);
  FramePresenter presenter{PixelBuffer{pixels.data(), kWindowWidth}, kVgaPalette};
};

Frame FilledFrame(std::uint8_t glyph, std::uint8_t foreground, std::uint8_t background) {
  Frame frame;
  frame.fill(Cell{glyph, foreground, background});
  return frame;
}

void PrintTextOf80Characters(benchmark::State& state) {
  headless::Session session([](TextScreen&) {});
  const std::string line(80, 'x');
  for (auto _ : state) session.Screen().PrintText(line, LineEnd::kYes);
}
BENCHMARK(PrintTextOf80Characters);

void CopyPage(benchmark::State& state) {
  headless::Session session([](TextScreen&) {});
  int from = 0;
  for (auto _ : state) {
    session.Screen().CopyPage(from, 1 - from);
    from = 1 - from;
  }
}
BENCHMARK(CopyPage);

// Paints two frames by turns, so that each pass repaints what they differ in.
void PaintByTurns(benchmark::State& state, const Frame& first, const Frame& second) {
  Picture picture;
  const Frame* frames[] = {&first, &second};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(picture.presenter.Paint(*frames[next]).data());
    next = 1 - next;
  }
}

void RepaintFullScreen(benchmark::State& state) {
  PaintByTurns(state, FilledFrame('A', 15, 0), FilledFrame('B', 14, 1));
}
BENCHMARK(RepaintFullScreen);

void OneCellChange(benchmark::State& state) {
  const Frame frame = FilledFrame('A', 15, 0);
  Frame changed = frame;
  changed[1234].glyph = 'B';
  PaintByTurns(state, frame, changed);
}
BENCHMARK(OneCellChange);

// The common idle frame: the screen's version did not move.
void FrameWithNoChange(benchmark::State& state) {
  headless::Session session([](TextScreen&) {});
  Picture picture;
  picture.presenter.Refresh(session.Screen());
  for (auto _ : state) benchmark::DoNotOptimize(picture.presenter.Refresh(session.Screen()).data());
}
BENCHMARK(FrameWithNoChange);

// The screen was drawn on, but the picture came out the same.
void FrameRedrawnTheSame(benchmark::State& state) {
  Picture picture;
  const Frame frame = FilledFrame('A', 15, 0);
  picture.presenter.Paint(frame);
  for (auto _ : state) benchmark::DoNotOptimize(picture.presenter.Paint(frame).data());
}
BENCHMARK(FrameRedrawnTheSame);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
