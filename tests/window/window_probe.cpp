// A small X client for the window tests and the whole-process benchmark.
//   window_probe launch REPORT -- PROGRAM [ARGS...]
//       Starts PROGRAM, waits for its 640 x 480 window to show its first
//       frame, writes "pid", "window" and "first_frame_ms" lines to REPORT,
//       then waits for PROGRAM and exits with its exit code.
//   window_probe dump WINDOW FILE.xwd   the window's picture as an X window dump
//   window_probe close WINDOW           asks the window to close (WM_DELETE_WINDOW),
//                                       as a window manager's close button does

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/window/xwd_image.hpp"

namespace {

using gv::window_test::RgbImage;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPollMilliseconds = 100;
constexpr double kLaunchTimeoutSeconds = 20.0;

int Fail(const std::string& message) {
  std::fprintf(stderr, "window_probe: %s\n", message.c_str());
  return 2;
}

Display* OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) std::fprintf(stderr, "window_probe: cannot open display\n");
  return display;
}

Window ParseWindow(const char* text) { return static_cast<Window>(std::strtoul(text, nullptr, 0)); }

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

int Close(Window window) {
  Display* display = OpenDisplay();
  if (display == nullptr) return 2;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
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
  Display* display = OpenDisplay();
  if (display == nullptr) return 2;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return Fail("no such window");
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return Fail("cannot read the window's picture");
  const RgbImage rgb = ToRgb(*image);
  XDestroyImage(image);
  XCloseDisplay(display);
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
  Display* display = OpenDisplay();
  if (display == nullptr) return 2;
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
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, kPollMilliseconds);
    window = watch.Poll();
  }
  const double first_frame_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
  XCloseDisplay(display);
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
  std::fprintf(stderr,
               "usage: window_probe launch REPORT -- PROGRAM [ARGS...]\n"
               "       window_probe dump WINDOW FILE.xwd\n"
               "       window_probe close WINDOW\n");
  return 2;
}
