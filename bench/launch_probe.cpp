// Starts a program and prints how long it took until it mapped its first
// top-level window on the X display, and its process id:
//   launch_probe program [args...]  ->  "<milliseconds> <pid>"
// The program is left running.

#include <X11/Xlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s program [args...]\n", argv[0]);
    return 2;
  }
  // The X server may still be settling after the last client left: a few
  // tries before giving up.
  Display* display = nullptr;
  for (int attempt = 0; attempt < 50 && !display; ++attempt) {
    display = XOpenDisplay(nullptr);
    if (!display) usleep(100 * 1000);
  }
  if (!display) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror("execvp");
    std::_Exit(127);
  }
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) break;
  }
  const auto shown = std::chrono::steady_clock::now();
  std::printf("%.1f %d\n", std::chrono::duration<double, std::milli>(shown - start).count(),
              static_cast<int>(pid));
  XCloseDisplay(display);
  return 0;
}
