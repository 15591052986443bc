// A small X client for the window tests and the whole-process benchmark.
//   window_probe launch REPORT -- PROGRAM [ARGS...]
//       Starts PROGRAM, waits for its 640 x 480 window to show its first
//       frame, writes "pid", "window" and "first_frame_ms" lines to REPORT,
//       then waits for PROGRAM and exits with its exit code.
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
#include <string>
#include <vector>

#include "tests/window/xwd_image.hpp"

namespace {

using gv::window_test::RgbImage;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPollMilliseconds = 100;
constexpr double kLaunchTimeoutSeconds = 20.0;
constexpr int kKeyStepMicroseconds = 10000;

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

int Dump(Window window, const char* path) {
  const DisplayConnection connection = OpenDisplay();
  if (connection == nullptr) return 2;
  Display* display = connection.get();
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return Fail("no such window");
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return Fail("cannot read the window's picture");
  const RgbImage rgb = ToRgb(*image);
  XDestroyImage(image);
  std::ofstream(path, std::ios::binary) << gv::window_test::WriteXwd(rgb, "window_probe");
  return 0;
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

  // Handles waiting events; the window once its first frame was drawn.
  Window Poll() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == CreateNotify && event.xcreatewindow.width == kScreenWidth &&
          event.xcreatewindow.height == kScreenHeight && !event.xcreatewindow.override_redirect) {
        XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == damage_event_base_ + XDamageNotify) {
        return reinterpret_cast<XDamageNotifyEvent&>(event).drawable;
      }
    }
    return None;
  }

 private:
  Display* display_;
  bool has_damage_ = false;
  int damage_event_base_ = 0;
};

int Launch(const char* report_path, char** command) {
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
  Window window = None;
  int status = 0;
  while (window == None) {
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "window_probe: the program ended before showing a frame\n");
      return ExitCodeOf(status);
    }
    if (std::chrono::steady_clock::now() - launched > std::chrono::duration<double>(kLaunchTimeoutSeconds)) {
      kill(child, SIGKILL);
      return Fail("no frame within the time limit");
    }
    pollfd x_socket{ConnectionNumber(display), POLLIN, 0};
    poll(&x_socket, 1, kPollMilliseconds);
    window = watch.Poll();
  }
  const double first_frame_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
  const std::string partial = std::string(report_path) + ".partial";
  std::ofstream(partial) << "pid " << child << "\nwindow " << window << "\nfirst_frame_ms " << first_frame_ms << "\n";
  std::rename(partial.c_str(), report_path);
  waitpid(child, &status, 0);
  return ExitCodeOf(status);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "launch" && argc >= 5 && std::strcmp(argv[3], "--") == 0) return Launch(argv[2], argv + 4);
  if (verb == "dump" && argc == 4) return Dump(ParseWindow(argv[2]), argv[3]);
  if (verb == "close" && argc == 3) return Close(ParseWindow(argv[2]));
  if (verb == "add-keys") return AddKeys(argv + 2, argc - 2);
  if (verb == "press") return Press(argv + 2, argc - 2);
  std::fprintf(stderr,
               "usage: window_probe launch REPORT -- PROGRAM [ARGS...]\n"
               "       window_probe dump WINDOW FILE.xwd\n"
               "       window_probe close WINDOW\n"
               "       window_probe add-keys KEYSYM...\n"
               "       window_probe press KEYSYM...\n");
  return 2;
}
