// The game as glaciera_vendoth runs it (the same GameMain in the same
// window), with one thread more that counts the passes of the command input
// for the whole-process benchmark, so that the game's own program stays as
// it is.
//   pass_counting_game REPORT
// Each SIGUSR1 appends "<frame version> <seconds on the steady clock>" to
// REPORT. Every pass of the command input ends in PresentScreen, which gives
// the screen a new frame version, and while the game waits at the prompt
// nothing else does: the versions counted between two reports are passes.

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "game/game.hpp"
#include "platform/sdl/window_app.hpp"

namespace {

std::uint64_t FrameVersion(const gv::TextScreen& screen) {
  gv::Frame frame;
  std::uint64_t version = 0;  // versions start at 1, so this one always differs
  screen.TakeFrame(frame, version);
  return version;
}

// Blocks in sigwait for each report; never returns.
[[noreturn]] void ReportPasses(const gv::TextScreen& screen, const sigset_t& report_signal, const std::string& path) {
  for (;;) {
    int signal_number = 0;
    sigwait(&report_signal, &signal_number);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (std::FILE* report = std::fopen(path.c_str(), "a")) {
      std::fprintf(report, "%llu %.6f\n", static_cast<unsigned long long>(FrameVersion(screen)), seconds);
      std::fclose(report);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pass_counting_game REPORT\n");
    return 2;
  }
  const std::string report_path = argv[1];
  // Blocked before any thread starts, so every thread inherits the block and
  // the signal waits for the reporting thread alone.
  sigset_t report_signal;
  sigemptyset(&report_signal);
  sigaddset(&report_signal, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &report_signal, nullptr);
  return gv::RunInWindow([&](gv::TextScreen& screen) {
    std::thread(ReportPasses, std::cref(screen), std::cref(report_signal), std::cref(report_path)).detach();
    gv::GameMain(screen);
  });
}
