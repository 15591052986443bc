// The headless half of the end-to-end tests of the game's window.
//   play_reference play PLAY [OUT_DIR]
//       Plays PLAY (see play_script.hpp) on the headless back end. With
//       OUT_DIR, writes there the steps for the window test, one a line with
//       tab-separated fields (OUT_DIR/steps; a step of keys gives the game
//       seconds it took to take them second), and the screen of each screen
//       check (OUT_DIR/NN.screen); without, prints the checked screens.
//   play_reference same EXPECTED SHOWN
//       Exits 0 when the screen SHOWN (as `decode_screen --colours` prints
//       it) is the EXPECTED one; otherwise prints the differences.
//   play_reference row ROW REGEX SHOWN
//       Exits 0 when row ROW of SHOWN matches REGEX.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>

#include "game/game.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/frame_presenter.hpp"
#include "platform/sdl/palette.hpp"
#include "tests/e2e/play_script.hpp"
#include "tests/e2e/screen_match.hpp"

namespace gv::e2e {

namespace {

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

std::string ClockText(int time_of_day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time_of_day / 3600, time_of_day / 60 % 60, time_of_day % 60);
  return text;
}

// Where the steps and screens go: files for the window test, or, without a
// folder, the checked screens on standard output for a reader.
class StepWriter {
 public:
  explicit StepWriter(const char* folder) {
    if (folder == nullptr) return;
    folder_ = folder;
    std::filesystem::create_directories(folder_);
    steps_.open(folder_ / "steps");
  }

  void Step(std::initializer_list<std::string> fields) {
    if (folder_.empty()) return;
    const char* separator = "";
    for (const std::string& field : fields) steps_ << std::exchange(separator, "\t") << field;
    steps_ << '\n';
  }

  void Screen(const std::string& label, const DecodedScreen& screen) {
    if (folder_.empty()) {
      std::cout << "== " << label << '\n';
      for (const std::string& row : screen.rows) std::cout << row << '\n';
      return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%02d.screen", ++screens_);
    std::ofstream(folder_ / name) << ScreenFileText(screen);
    Step({"screen", label, name});
  }

 private:
  std::filesystem::path folder_;
  std::ofstream steps_;
  int screens_ = 0;
};

class ReferencePlayer {
 public:
  ReferencePlayer(const Play& play, StepWriter& out)
      : play_(play),
        out_(out),
        session_([](TextScreen& screen) { GameMain(screen); },
                 play.clock ? play.clock->time_of_day : headless::Session::kNoon),
        pixels_(static_cast<std::size_t>(kWindowWidth) * kWindowHeight),
        presenter_(PixelBuffer{pixels_.data(), kWindowWidth}, kVgaPalette) {}

  // False, with `error` set, when the play does not hold on the headless back end.
  bool Play(std::string& error) {
    if (play_.clock) out_.Step({"clock", ClockText(play_.clock->time_of_day), std::to_string(play_.clock->speed)});
    out_.Step({"start"});
    before_ = Shown();
    session_.Run();
    for (const Step& step : play_.steps) {
      if (!Take(step, error)) return false;
    }
    if (play_.steps.empty() || (play_.steps.back().kind != StepKind::kClose &&
                                play_.steps.back().kind != StepKind::kExit)) {
      error = "a play ends with close or exit";
      return false;
    }
    return true;
  }

 private:
  bool Take(const Step& step, std::string& error) {
    const bool ends = step.kind == StepKind::kClose || step.kind == StepKind::kExit;
    if (ends && &step != &play_.steps.back()) return Fail("nothing can follow '" + step.source + "'", error);
    if (IsInput(step.kind) || step.kind == StepKind::kClose) {
      if (keys_unchecked_ && !CheckScreen("after " + last_input_, error)) return false;
    }
    if (session_.Ended() && step.kind != StepKind::kExit) return Fail("the game ended before '" + step.source + "'", error);
    switch (step.kind) {
      case StepKind::kScreen: return CheckScreen(step.text, error);
      case StepKind::kRow: return CheckRow(step, error);
      case StepKind::kWindow: return CheckWindow(step, error);
      case StepKind::kClose: out_.Step({"close"}); return true;
      case StepKind::kExit: return CheckExit(step, error);
      default: GiveKeys(step); return true;
    }
  }

  static bool Fail(const std::string& message, std::string& error) {
    error = message;
    return false;
  }

  DecodedScreen Shown() {
    presenter_.Refresh(session_.Screen());
    return window_test::DecodeScreen(window_test::RgbImage{kWindowWidth, kWindowHeight, pixels_});
  }

  // Each step of keys goes out with the game time it took to take them, so
  // that the window test knows how long its next check may have to wait.
  void GiveKeys(const Step& step) {
    before_ = Shown();
    const double started = session_.Now();
    switch (step.kind) {
      case StepKind::kPress: session_.Type("x"); break;
      case StepKind::kEnter: session_.Type(step.text + "\r"); break;
      case StepKind::kType: session_.Type(step.text); break;
      case StepKind::kHold: session_.Hold(step.text[0], step.seconds); break;
      default: session_.Wait(step.seconds); break;
    }
    session_.Run();
    const std::string taken = Seconds(session_.Now() - started);
    switch (step.kind) {
      case StepKind::kPress: out_.Step({"press", taken}); break;
      case StepKind::kEnter: out_.Step({"enter", taken, step.text}); break;
      case StepKind::kType: out_.Step({"type", taken, step.text}); break;
      case StepKind::kHold: out_.Step({"hold", taken, step.text, Seconds(step.seconds)}); break;
      default: out_.Step({"wait", taken}); break;
    }
    keys_unchecked_ = true;
    last_input_ = step.source;
  }

  // The first check after keys must fail on the screen from before them:
  // it is how the window test knows that the game has taken them.
  bool CheckScreen(const std::string& label, std::string& error) {
    const DecodedScreen shown = Shown();
    if (std::exchange(keys_unchecked_, false) && ScreenDifferences(shown, before_).empty()) {
      return Fail("'" + last_input_ + "' leaves the screen as it was: no check can tell when it was taken", error);
    }
    out_.Screen(label, shown);
    return true;
  }

  bool CheckRow(const Step& step, std::string& error) {
    const DecodedScreen shown = Shown();
    if (!RowMatches(shown, step.row, step.text)) {
      return Fail("'" + step.source + "': the row reads '" + shown.rows[static_cast<std::size_t>(step.row - 1)] + "'",
                  error);
    }
    if (std::exchange(keys_unchecked_, false) && RowMatches(before_, step.row, step.text)) {
      return Fail("'" + step.source + "' holds before '" + last_input_ + "' too: it cannot tell when that was taken",
                  error);
    }
    out_.Step({"row", step.source, std::to_string(step.row), step.text});
    return true;
  }

  bool CheckWindow(const Step& step, std::string& error) {
    if (session_.WindowTitle() != step.text || !session_.IconSet()) {
      return Fail("the game set the title '" + session_.WindowTitle() + "'" + (session_.IconSet() ? "" : ", no icon"),
                  error);
    }
    out_.Step({"window", step.text});
    return true;
  }

  bool CheckExit(const Step& step, std::string& error) {
    if (!session_.Ended() || session_.ExitCode() != 0) {
      return Fail("'" + step.source + "': the game is still running after '" + last_input_ + "'", error);
    }
    out_.Step({"exit"});
    return true;
  }

  const e2e::Play& play_;
  StepWriter& out_;
  headless::Session session_;
  std::vector<std::uint32_t> pixels_;
  FramePresenter presenter_;
  DecodedScreen before_;
  bool keys_unchecked_ = true;
  std::string last_input_ = "the start";
};

int PlayCommand(const char* play_path, const char* folder) {
  const std::optional<std::string> text = ReadFile(play_path);
  std::string error = "cannot read it";
  const std::optional<e2e::Play> play = text ? ParsePlay(*text, error) : std::nullopt;
  if (play) {
    StepWriter out(folder);
    if (ReferencePlayer(*play, out).Play(error)) return 0;
  }
  std::fprintf(stderr, "play_reference: %s: %s\n", play_path, error.c_str());
  return 2;
}

std::optional<DecodedScreen> ReadScreenFile(const char* path) {
  const std::optional<std::string> text = ReadFile(path);
  std::optional<DecodedScreen> screen = text ? ParseScreenFile(*text) : std::nullopt;
  if (!screen) std::fprintf(stderr, "play_reference: %s holds no screen\n", path);
  return screen;
}

int SameCommand(const char* expected_path, const char* shown_path) {
  const std::optional<DecodedScreen> expected = ReadScreenFile(expected_path), shown = ReadScreenFile(shown_path);
  if (!expected || !shown) return 2;
  const std::vector<std::string> differences = ScreenDifferences(*expected, *shown);
  for (const std::string& line : differences) std::cout << line << '\n';
  return differences.empty() ? 0 : 1;
}

int RowCommand(const char* row_text, const char* pattern, const char* shown_path) {
  const std::optional<DecodedScreen> shown = ReadScreenFile(shown_path);
  if (!shown) return 2;
  const int row = std::atoi(row_text);
  if (RowMatches(*shown, row, pattern)) return 0;
  if (row >= 1 && row <= 30) std::cout << "row " << row << " reads '" << shown->rows[row - 1] << "'\n";
  return 1;
}

}  // namespace

}  // namespace gv::e2e

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "play" && (argc == 3 || argc == 4)) return gv::e2e::PlayCommand(argv[2], argc == 4 ? argv[3] : nullptr);
  if (verb == "same" && argc == 4) return gv::e2e::SameCommand(argv[2], argv[3]);
  if (verb == "row" && argc == 5) return gv::e2e::RowCommand(argv[2], argv[3], argv[4]);
  std::fprintf(stderr,
               "usage: play_reference play PLAY [OUT_DIR]\n"
               "       play_reference same EXPECTED SHOWN\n"
               "       play_reference row ROW REGEX SHOWN\n");
  return 2;
}
