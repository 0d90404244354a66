// What the window benchmark asks of the X server: when a program's window first shows, and how
// many frames it draws while the pointer goes round in circles. Built and run by window_bench.sh.
//   xprobe visible CLASS          waits for a window of that WM_CLASS to be mapped and drawn;
//                                 prints the wall-clock time in ns and the window id
//   xprobe circles WINDOW X Y R RATE SECONDS BUTTON
//                                 moves the pointer RATE times a second round a circle of radius R
//                                 about (X, Y) in the window, BUTTON (0 for none) held; prints
//                                 moves, frames, frames per second, mean and worst interval in ms
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// Damage closer together than this belongs to one frame.
static const double frameGapMs = 3.0;

static double NowMs(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int damageEvent;

static Display* Open(void) {
  Display* display = XOpenDisplay(NULL);
  int error = 0;
  if (display == NULL || !XDamageQueryExtension(display, &damageEvent, &error)) {
    fprintf(stderr, "xprobe: no X display with the DAMAGE extension\n");
    exit(1);
  }
  return display;
}

static int HasClass(Display* display, Window window, const char* name) {
  XClassHint hint;
  if (!XGetClassHint(display, window, &hint)) return 0;
  int match = strcmp(hint.res_class, name) == 0 || strcmp(hint.res_name, name) == 0;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return match;
}

static int Visible(const char* name) {
  Display* display = Open();
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  printf("ready\n");
  fflush(stdout);
  Window window = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (window == 0 && event.type == MapNotify && HasClass(display, event.xmap.window, name)) {
      window = event.xmap.window;
      XDamageCreate(display, window, XDamageReportNonEmpty);
    } else if (window != 0 && event.type == damageEvent + XDamageNotify) {
      printf("%.0f 0x%lx\n", NowMs(CLOCK_REALTIME) * 1e6, window);
      return 0;
    }
  }
}

static int Circles(Window window, int x, int y, int radius, int rate, double seconds, int button) {
  Display* display = Open();
  Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  Window child;
  int rootX = 0, rootY = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX + radius, rootY, 0);
  if (button) XTestFakeButtonEvent(display, button, True, 0);
  XSync(display, False);
  XDamageSubtract(display, damage, None, None);
  double start = NowMs(CLOCK_MONOTONIC), step = 1000.0 / rate, last = -1, worst = 0, first = -1;
  long moves = 0, frames = 0;
  while (NowMs(CLOCK_MONOTONIC) - start < seconds * 1000) {
    double due = start + moves * step;
    while (NowMs(CLOCK_MONOTONIC) < due) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent + XDamageNotify) continue;
        XDamageSubtract(display, damage, None, None);
        double at = NowMs(CLOCK_MONOTONIC);
        if (last >= 0 && at - last < frameGapMs) {
          last = at;
          continue;
        }
        if (last >= 0 && at - last > worst) worst = at - last;
        if (first < 0) first = at;
        last = at;
        ++frames;
      }
      struct timespec nap = {0, 200000};
      nanosleep(&nap, NULL);
    }
    double angle = 2 * M_PI * (moves % 100) / 100.0;
    XTestFakeMotionEvent(display, -1, rootX + (int)lround(radius * cos(angle)),
                         rootY + (int)lround(radius * sin(angle)), 0);
    XFlush(display);
    ++moves;
  }
  if (button) XTestFakeButtonEvent(display, button, False, 0);
  XSync(display, False);
  double span = NowMs(CLOCK_MONOTONIC) - start;
  double mean = frames > 1 ? (last - first) / (frames - 1) : 0;
  printf("%ld %ld %.1f %.1f %.1f\n", moves, frames, frames * 1000.0 / span, mean, worst);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "visible") == 0) return Visible(argv[2]);
  if (argc == 9 && strcmp(argv[1], "circles") == 0) {
    return Circles(strtoul(argv[2], NULL, 0), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                   atoi(argv[6]), atof(argv[7]), atoi(argv[8]));
  }
  fprintf(stderr, "usage: xprobe visible CLASS | xprobe circles WINDOW X Y R RATE SECONDS BUTTON\n");
  return 2;
}
