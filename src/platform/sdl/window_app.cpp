#include "platform/sdl/window_app.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cp1252.hpp"
#include "platform/host.hpp"
#include "platform/sdl/frame_presenter.hpp"
#include "platform/sdl/icon.hpp"
#include "platform/sdl/key_translator.hpp"
#include "platform/sdl/palette.hpp"
#include "platform/text_screen.hpp"

namespace gv {

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 30);
// A drawing is shown this long after its first change, so that a screen
// drawn line by line is shown whole, and never sooner than half a frame
// period after the last picture.
constexpr auto kDrawingSettle = std::chrono::milliseconds(2);
constexpr auto kMinimumGap = kFramePeriod / 2;

double LocalTimeOfDayNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + std::max(0.0, fraction);
}

// What the game's thread asks of the main thread, which alone calls SDL.
struct WindowRequests {
  std::optional<std::string> title;
  bool icon = false;
  bool close = false;
  bool program_returned = false;
};

class WindowHost final : public Host {
 public:
  double MonotonicSeconds() override { return std::chrono::duration<double>(SteadyClock::now() - start_).count(); }
  double TimeOfDayAtStart() override { return time_of_day_at_start_; }
  void SleepUntil(double monotonic_seconds) override {
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<SteadyClock::duration>(
                                               std::chrono::duration<double>(monotonic_seconds)));
  }
  void WaitForTypedChar(KeyQueues& keys) override { keys.WaitForTyped(); }
  void SetWindowTitle(std::string_view title) override { Ask([&](WindowRequests& r) { r.title = Cp1252ToUtf8(title); }); }
  void SelectTextScreen() override {}  // the window is the 80 x 30 screen from the start
  void SetWindowIcon() override { Ask([](WindowRequests& r) { r.icon = true; }); }
  [[noreturn]] void CloseAndExit() override {
    Ask([](WindowRequests& r) { r.close = true; });
    // The main thread ends the process at its next frame tick.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  void ProgramReturned() { Ask([](WindowRequests& r) { r.program_returned = true; }); }

  // Wakes the main thread, once until it has looked, so that a new picture
  // is shown at once instead of at the next beat.
  void FrameChanged(FrameChange change) override {
    if (change == FrameChange::kPresented) present_now_.store(true);
    if (wake_pending_.exchange(true)) return;
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  }
  // For the main thread: whether a finished picture waits to be shown now.
  bool TakeWake() {
    wake_pending_.store(false);
    return present_now_.exchange(false);
  }

  WindowRequests TakeRequests() {
    std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
  }

 private:
  template <typename Change>
  void Ask(Change change) {
    std::lock_guard lock(mutex_);
    change(requests_);
  }

  const SteadyClock::time_point start_ = SteadyClock::now();
  const double time_of_day_at_start_ = LocalTimeOfDayNow();
  std::mutex mutex_;
  WindowRequests requests_;
  std::atomic<bool> wake_pending_{false};
  std::atomic<bool> present_now_{false};
};

constexpr std::size_t kMostRectsPushed = 8;

SDL_Rect BoundingBox(const std::vector<PixelRect>& rects) {
  int left = kWindowWidth, top = kWindowHeight, right = 0, bottom = 0;
  for (const PixelRect& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  return SDL_Rect{left, top, right - left, bottom - top};
}

// The window's framebuffer, painted directly when it has 32-bit pixels;
// otherwise through a 32-bit copy blitted on each push.
class WindowCanvas {
 public:
  explicit WindowCanvas(SDL_Window* window) : window_(window) { Attach(); }
  ~WindowCanvas() { SDL_FreeSurface(shadow_); }
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  bool Ready() const { return target_ != nullptr; }
  PixelBuffer Buffer() const { return {static_cast<std::uint32_t*>(target_->pixels), target_->pitch / 4}; }
  PixelColours Colours() const {
    PixelColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const std::uint32_t rgb = kVgaPalette[i];
      colours[i] = SDL_MapRGB(target_->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    return colours;
  }
  // After a size change SDL hands out a new surface.
  void Attach() {
    SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
    surface_ = SDL_GetWindowSurface(window_);
    target_ = surface_;
    if (surface_ != nullptr && surface_->format->BytesPerPixel != 4) {
      shadow_ = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888);
      target_ = shadow_;
    }
  }
  void Push(const std::vector<PixelRect>& changed) {
    if (changed.empty()) return;
    rects_.clear();
    if (changed.size() > kMostRectsPushed) {
      // A picture that changed in many places goes out as one rectangle, so
      // that it reaches the screen as one update.
      rects_.push_back(BoundingBox(changed));
    } else {
      for (const PixelRect& r : changed) rects_.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
    }
    if (shadow_ != nullptr) {
      for (SDL_Rect& rect : rects_) SDL_BlitSurface(shadow_, &rect, surface_, &rect);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
  void PushWhole() { Push({PixelRect{0, 0, kWindowWidth, kWindowHeight}}); }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  SDL_Surface* shadow_ = nullptr;
  SDL_Surface* target_ = nullptr;
  std::vector<SDL_Rect> rects_;
};

// SDL passes a title to X in the encoding of the C library's locale, and the
// program keeps the "C" locale (under a UTF-8 one SDL 2.26 garbles the key
// releases it looks up), so on X the UTF-8 title is written here directly.
void SetTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SetWindowTitle(window, utf8.c_str());
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  for (const char* name : {"WM_NAME", "_NET_WM_NAME", "WM_ICON_NAME", "_NET_WM_ICON_NAME"}) {
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, name, False), utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  }
  XFlush(display);
#endif
}

void SetIcon(SDL_Window* window) {
  IconPixels pixels = DrawIcon();
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Ends the process at once, whatever the game's thread is doing.
[[noreturn]] void CloseWindowAndExit(SDL_Window* window) {
  SDL_DestroyWindow(window);
  std::fflush(nullptr);
  _exit(0);
}

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, WindowHost& host, TextScreen& screen)
      : window_(window), host_(host), screen_(screen), canvas_(window),
        presenter_(canvas_.Buffer(), canvas_.Colours()) {}

  // Runs until the program returns; closing ends the process from inside.
  // Pictures are shown on a beat of 30 a second, and also as soon as the
  // program hands one over, or shortly after it draws.
  void Run() {
    auto next_beat = SteadyClock::now() + kFramePeriod;
    for (;;) {
      PresentIfDue(next_beat, std::chrono::milliseconds(0));
      WaitAndHandleEvents(std::min(next_beat, present_at_.value_or(next_beat)));
      // A picture due within the settling time goes out before the window's
      // other work (title, icon), which can take several milliseconds.
      PresentIfDue(next_beat, kDrawingSettle);
      if (CarryOutRequests() == Outcome::kProgramReturned) return;
    }
  }

 private:
  enum class Outcome { kGoOn, kProgramReturned };

  void PresentIfDue(SteadyClock::time_point& next_beat, SteadyClock::duration allowance) {
    auto now = SteadyClock::now();
    const bool wanted = present_at_ && *present_at_ <= now + allowance;
    if (now < next_beat && !wanted) return;
    if (wanted && *present_at_ > now) {
      std::this_thread::sleep_until(*present_at_);
      now = SteadyClock::now();
    }
    Present(now);
    next_beat = now + kFramePeriod;
  }

  void WaitAndHandleEvents(SteadyClock::time_point until) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - SteadyClock::now());
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, std::max<int>(1, static_cast<int>(wait.count())))) return;
    do {
      Handle(event);
    } while (SDL_PollEvent(&event));
    PushKeyEntries(keys_.FinishEvents(), screen_.Keys());
  }

  void Present(SteadyClock::time_point now) {
    const std::vector<PixelRect>& changed = presenter_.Refresh(screen_);
    if (!changed.empty()) last_present_ = now;
    canvas_.Push(changed);
    present_at_.reset();
  }

  void ScheduleWakePresent() {
    const auto now = SteadyClock::now();
    const auto earliest = last_present_ + kMinimumGap;
    if (host_.TakeWake()) {
      present_at_ = std::max(now, earliest);
    } else if (!present_at_) {
      present_at_ = std::max(now + kDrawingSettle, earliest);
    }
  }

  void Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) CloseWindowAndExit(window_);
    if (event.type == SDL_USEREVENT) {
      ScheduleWakePresent();
      return;
    }
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: CloseWindowAndExit(window_);
        case SDL_WINDOWEVENT_EXPOSED: canvas_.PushWhole(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          canvas_.Attach();
          if (canvas_.Ready()) presenter_.RepaintAll(canvas_.Buffer());
          break;
        default: break;
      }
      return;
    }
    PushKeyEntries(keys_.Translate(event), screen_.Keys());
  }

  Outcome CarryOutRequests() {
    WindowRequests requests = host_.TakeRequests();
    if (requests.title) SetTitle(window_, *requests.title);
    if (requests.icon) SetIcon(window_);
    if (requests.close) CloseWindowAndExit(window_);
    return requests.program_returned ? Outcome::kProgramReturned : Outcome::kGoOn;
  }

  SDL_Window* window_;
  WindowHost& host_;
  TextScreen& screen_;
  WindowCanvas canvas_;
  FramePresenter presenter_;
  KeyTranslator keys_;
  SteadyClock::time_point last_present_{};
  std::optional<SteadyClock::time_point> present_at_;
};

int Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int RunInWindow(std::function<void(TextScreen&)> program) {
  // Without this SDL backs the window surface with an OpenGL texture, which
  // costs about ten times the CPU and memory of the plain framebuffer.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                        kWindowHeight, SDL_WINDOW_SHOWN);
  if (window == nullptr) return Fail("SDL_CreateWindow");
  if (SDL_GetWindowSurface(window) == nullptr) return Fail("SDL_GetWindowSurface");
  SDL_StartTextInput();
  {
    WindowHost host;
    TextScreen screen(host);
    WindowLoop loop(window, host, screen);
    std::thread game([&] {
      program(screen);
      host.ProgramReturned();
    });
    loop.Run();
    game.join();
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace gv
