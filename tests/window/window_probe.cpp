// A small X client for the window tests and the whole-process benchmark.
//   window_probe launch REPORT [--showing ROW TEXT] -- PROGRAM [ARGS...]
//       Starts PROGRAM, waits for its 640 x 480 window to show its first
//       frame, writes "pid", "window" and "first_frame_ms" lines to REPORT,
//       then waits for PROGRAM and exits with its exit code. With --showing,
//       it waits on until a frame shows TEXT in character row ROW (read back
//       with the glyph table) and adds a "showing_ms" line for that frame.
//   window_probe dump WINDOW FILE.xwd   the window's picture as an X window dump
//   window_probe close WINDOW           asks the window to close (WM_DELETE_WINDOW),
//                                       as a window manager's close button does
//   window_probe add-keys KEYSYM...     binds each keysym missing from the keyboard
//                                       (e.g. EuroSign) to a free key code; do it
//                                       before the program starts
//   window_probe press KEYSYM...        presses and releases each key through XTEST,
//                                       on the key code its keysym is bound to, so
//                                       the keyboard map never changes under the
//                                       program (xdotool rebinds and restores a key
//                                       code for each such character, and under load
//                                       the program then reads the key as nothing)
//   window_probe key-latency WINDOW KEYSYM COUNT QUIET_ROW
//                                       presses KEYSYM COUNT times through XTEST and
//                                       prints, one a line, the milliseconds from each
//                                       press to the window's next change outside
//                                       character row QUIET_ROW (one that changes by
//                                       itself, such as a clock)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/screen_decoder.hpp"
#include "tests/window/xwd_image.hpp"

namespace {

using gv::window_test::RgbImage;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPollMilliseconds = 100;
constexpr double kLaunchTimeoutSeconds = 20.0;
constexpr int kKeyStepMicroseconds = 10000;
constexpr int kCellHeight = 16;
constexpr int kKeyAnswerMilliseconds = 2000;
// Presses spaced at random over a span longer than the program's pass and
// frame periods, so that they fall at every phase of both.
constexpr int kLeastKeyGapMilliseconds = 150;
constexpr int kMostKeyGapMilliseconds = 350;

int Fail(const std::string& message) {
  std::fprintf(stderr, "window_probe: %s\n", message.c_str());
  return 2;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

DisplayConnection OpenDisplay() {
  DisplayConnection display(XOpenDisplay(nullptr));
  if (display == nullptr) std::fprintf(stderr, "window_probe: cannot open display\n");
  return display;
}

Window ParseWindow(const char* text) { return static_cast<Window>(std::strtoul(text, nullptr, 0)); }

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

int AddKeys(char** names, int count) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  Display* display = connection.get();
  int first = 0, last = 0, per_code = 0;
  XDisplayKeycodes(display, &first, &last);
  const std::unique_ptr<KeySym, int (*)(void*)> keysyms(
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_code), XFree);
  const KeySym* map = keysyms.get();
  int code = first;
  for (int i = 0; i < count; ++i) {
    const KeySym keysym = XStringToKeysym(names[i]);
    if (keysym == NoSymbol) return Fail(std::string("no keysym ") + names[i]);
    if (XKeysymToKeycode(display, keysym) != 0) continue;
    const auto unbound = [&](int c) {
      for (int j = 0; j < per_code; ++j) {
        if (map[(c - first) * per_code + j] != NoSymbol) return false;
      }
      return true;
    };
    while (code <= last && !unbound(code)) ++code;
    if (code > last) return Fail("no free key code");
    // The same keysym in every group and level, so that no modifier or group
    // state at the moment of the press reads the key as nothing.
    std::vector<KeySym> row(static_cast<std::size_t>(per_code), keysym);
    XChangeKeyboardMapping(display, code, per_code, row.data(), 1);
    ++code;
  }
  XSync(display, False);
  return 0;
}

int Press(char** names, int count) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  Display* display = connection.get();
  for (int i = 0; i < count; ++i) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(names[i]));
    if (code == 0) return Fail(std::string("no key for ") + names[i] + " (add-keys binds it; keep the X server from resetting)");
    for (Bool down : {True, False}) {
      XTestFakeKeyEvent(display, code, down, CurrentTime);
      XSync(display, False);
      usleep(kKeyStepMicroseconds);
    }
  }
  return 0;
}

int Close(Window window) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  Display* display = connection.get();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return sent ? 0 : Fail("cannot send to the window");
}

RgbImage ToRgb(XImage& image) {
  const auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
    if (mask == 0) return 0;
    const int shift = __builtin_ctzl(mask);
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
  };
  RgbImage rgb{image.width, image.height, {}};
  rgb.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(&image, x, y);
      rgb.pixels.push_back(channel(pixel, image.red_mask) << 16 | channel(pixel, image.green_mask) << 8 |
                           channel(pixel, image.blue_mask));
    }
  }
  return rgb;
}

std::optional<RgbImage> WindowPicture(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  RgbImage rgb = ToRgb(*image);
  XDestroyImage(image);
  return rgb;
}

int Dump(Window window, const char* path) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  const std::optional<RgbImage> picture = WindowPicture(connection.get(), window);
  if (!picture) return Fail("cannot read the window's picture");
  std::ofstream(path, std::ios::binary) << gv::window_test::WriteXwd(*picture, "window_probe");
  return 0;
}

// A character row and a text that it should contain.
struct RowText {
  int row = 0;
  std::string text;
};

bool WindowShows(Display* display, Window window, const RowText& wanted) {
  const std::optional<RgbImage> picture = WindowPicture(display, window);
  if (!picture || picture->width < kScreenWidth || picture->height < kScreenHeight) return false;
  const auto rows = gv::window_test::DecodeScreen(*picture).rows;
  const auto index = static_cast<std::size_t>(wanted.row - 1);
  return index < rows.size() && rows[index].find(wanted.text) != std::string::npos;
}

// Watches the root window for the program's 640 x 480 window and its first
// drawing (an X Damage report), which is its first frame on screen.
class FirstFrameWatch {
 public:
  explicit FirstFrameWatch(Display* display) : display_(display) {
    int error_base = 0;
    has_damage_ = XDamageQueryExtension(display_, &damage_event_base_, &error_base);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  bool HasDamage() const { return has_damage_; }
  Display* Connection() const { return display_; }

  // Handles waiting events; the window once it was drawn on.
  Window Poll() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == CreateNotify && event.xcreatewindow.width == kScreenWidth &&
          event.xcreatewindow.height == kScreenHeight && !event.xcreatewindow.override_redirect) {
        XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == damage_event_base_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
        last_damage_ = damage.damage;
        return damage.drawable;
      }
    }
    return None;
  }
  // Clears the damage last reported, so that the next drawing reports anew.
  void ReportAnew() { XDamageSubtract(display_, last_damage_, None, None); }
  // Whether the window was drawn on since the last report; leaves that report waiting.
  bool DrawnSince() {
    XSync(display_, False);
    XEvent event;
    if (!XCheckTypedEvent(display_, damage_event_base_ + XDamageNotify, &event)) return false;
    XPutBackEvent(display_, &event);
    return true;
  }

 private:
  Display* display_;
  bool has_damage_ = false;
  int damage_event_base_ = 0;
  Damage last_damage_ = None;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The program's window at its next drawing; None when the program ended or
// the time ran out, with the exit code to give in `failure`.
Window NextDrawing(FirstFrameWatch& watch, pid_t child, std::chrono::steady_clock::time_point launched,
                   int& failure) {
  for (;;) {
    const Window window = watch.Poll();
    if (window != None) return window;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "window_probe: the program ended before showing the frame awaited\n");
      failure = ExitCodeOf(status);
      return None;
    }
    if (std::chrono::steady_clock::now() - launched > std::chrono::duration<double>(kLaunchTimeoutSeconds)) {
      kill(child, SIGKILL);
      failure = Fail("no frame within the time limit");
      return None;
    }
    pollfd x_socket{ConnectionNumber(watch.Connection()), POLLIN, 0};
    poll(&x_socket, 1, kPollMilliseconds);
  }
}

// Milliseconds from launch to the first drawing after which the window
// shows `wanted`; a negative number when there was none.
double ShowingMilliseconds(FirstFrameWatch& watch, Window window, const RowText& wanted, pid_t child,
                           std::chrono::steady_clock::time_point launched, int& failure) {
  for (Window drawn = window; drawn != None; drawn = NextDrawing(watch, child, launched, failure)) {
    const double drawn_ms = MillisecondsSince(launched);
    watch.ReportAnew();
    if (drawn != window || !WindowShows(watch.Connection(), window, wanted)) continue;
    // The picture read may hold a later drawing too; then it counts from now.
    return watch.DrawnSince() ? MillisecondsSince(launched) : drawn_ms;
  }
  return -1;
}

int Launch(const char* report_path, const std::optional<RowText>& showing, char** command) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  Display* display = connection.get();
  FirstFrameWatch watch(display);
  if (!watch.HasDamage()) return Fail("the X server lacks the Damage extension");
  const auto launched = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return Fail("cannot start the program");
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }
  int failure = 0;
  const Window window = NextDrawing(watch, child, launched, failure);
  if (window == None) return failure;
  const double first_frame_ms = MillisecondsSince(launched);
  std::ostringstream report;
  report << "pid " << child << "\nwindow " << window << "\nfirst_frame_ms " << first_frame_ms << "\n";
  if (showing) {
    const double showing_ms = ShowingMilliseconds(watch, window, *showing, child, launched, failure);
    if (showing_ms < 0) return failure;
    report << "showing_ms " << showing_ms << "\n";
  }
  const std::string partial = std::string(report_path) + ".partial";
  std::ofstream(partial) << report.str();
  std::rename(partial.c_str(), report_path);
  int status = 0;
  waitpid(child, &status, 0);
  return ExitCodeOf(status);
}

// Changes of the window, as X Damage reports them rectangle by rectangle.
class ChangeWatch {
 public:
  ChangeWatch(Display* display, Window window) : display_(display) {
    int error_base = 0;
    if (XDamageQueryExtension(display_, &damage_event_base_, &error_base)) {
      damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
    }
    XSync(display_, False);
  }
  ~ChangeWatch() {
    if (damage_ != None) XDamageDestroy(display_, damage_);
  }
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  bool Ready() const { return damage_ != None; }
  // Drops the changes reported so far.
  void Forget() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }
  // Waits (sleeping) for a change outside the quiet pixel rows; false when
  // none came in time.
  bool WaitForChange(int quiet_top, int quiet_bottom, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != damage_event_base_ + XDamageNotify) continue;
        const XRectangle& area = reinterpret_cast<XDamageNotifyEvent&>(event).area;
        if (area.y < quiet_top || area.y + area.height > quiet_bottom) return true;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd x_socket{ConnectionNumber(display_), POLLIN, 0};
      poll(&x_socket, 1, static_cast<int>(left.count()));
    }
  }

 private:
  Display* display_;
  int damage_event_base_ = 0;
  Damage damage_ = None;
};

int KeyLatency(Window window, const char* keysym_name, int count, int quiet_row) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  Display* display = connection.get();
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym_name));
  if (code == 0) return Fail(std::string("no key for ") + keysym_name);
  ChangeWatch changes(display, window);
  if (!changes.Ready()) return Fail("the X server lacks the Damage extension");
  std::minstd_rand random(1);
  std::uniform_int_distribution<int> gap(kLeastKeyGapMilliseconds, kMostKeyGapMilliseconds);
  for (int press = 1; press <= count; ++press) {
    usleep(static_cast<useconds_t>(gap(random)) * 1000);
    changes.Forget();
    const auto pressed = std::chrono::steady_clock::now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    const bool changed = changes.WaitForChange((quiet_row - 1) * kCellHeight, quiet_row * kCellHeight,
                                               pressed + std::chrono::milliseconds(kKeyAnswerMilliseconds));
    const double latency_ms = MillisecondsSince(pressed);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    if (!changed) return Fail("no change of the window after press " + std::to_string(press));
    std::printf("%.2f\n", latency_ms);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "launch" && argc >= 5 && std::strcmp(argv[3], "--") == 0) {
    return Launch(argv[2], std::nullopt, argv + 4);
  }
  if (verb == "launch" && argc >= 8 && std::strcmp(argv[3], "--showing") == 0 && std::strcmp(argv[6], "--") == 0) {
    return Launch(argv[2], RowText{std::atoi(argv[4]), argv[5]}, argv + 7);
  }
  if (verb == "key-latency" && argc == 6) {
    return KeyLatency(ParseWindow(argv[2]), argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  }
  if (verb == "dump" && argc == 4) return Dump(ParseWindow(argv[2]), argv[3]);
  if (verb == "close" && argc == 3) return Close(ParseWindow(argv[2]));
  if (verb == "add-keys") return AddKeys(argv + 2, argc - 2);
  if (verb == "press") return Press(argv + 2, argc - 2);
  std::fprintf(stderr,
               "usage: window_probe launch REPORT [--showing ROW TEXT] -- PROGRAM [ARGS...]\n"
               "       window_probe dump WINDOW FILE.xwd\n"
               "       window_probe close WINDOW\n"
               "       window_probe add-keys KEYSYM...\n"
               "       window_probe press KEYSYM...\n"
               "       window_probe key-latency WINDOW KEYSYM COUNT QUIET_ROW\n");
  return 2;
}
