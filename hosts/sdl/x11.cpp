#include "hosts/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>

namespace {

Display* connection = nullptr;
Window watched = 0;
int realW = 0;
int realH = 0;
bool gone = false;
XErrorHandler before = nullptr;
// Made before any thread starts; X11Wake writes it, X11Wait watches it beside the connection.
const int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

// Errors about our window, or any after it was destroyed, mean it is gone; Xlib's own handler
// would end the program with exit code 1.
int OnError(Display* display, XErrorEvent* error) {
  if (gone || (watched != 0 && error->resourceid == watched)) {
    gone = true;
    return 0;
  }
  return before != nullptr ? before(display, error) : 0;
}

}  // namespace

// Set before SDL's video starts, so SDL's own handler passes errors on to ours, and puts ours back
// when it ends, while it still has requests in flight.
void X11Catch() {
  XErrorHandler previous = XSetErrorHandler(OnError);
  if (previous != OnError) before = previous;
}

void X11Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  connection = nullptr;
  watched = 0;
  gone = false;
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  connection = info.info.x11.display;
  watched = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, watched, &attributes) != 0) {
    realW = attributes.width;
    realH = attributes.height;
  }
  // The server's sizes and the destruction arrive as raw events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void X11Event(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11 || watched == 0) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == ConfigureNotify && event.xconfigure.window == watched) {
    realW = event.xconfigure.width;
    realH = event.xconfigure.height;
  } else if (event.type == DestroyNotify && event.xdestroywindow.window == watched) {
    gone = true;
  }
}

bool X11Size(int& w, int& h) {
  if (watched == 0 || realW <= 0 || realH <= 0) return false;
  w = realW;
  h = realH;
  return true;
}

bool X11WindowGone() { return gone; }

bool X11Quiet() {
  if (connection == nullptr || XEventsQueued(connection, QueuedAlready) > 0) return false;
  pollfd input{ConnectionNumber(connection), POLLIN, 0};
  return poll(&input, 1, 0) == 0;
}

bool X11Wakeable() { return connection != nullptr && wakeFd >= 0; }

bool X11Wait(int ms) {
  if (connection == nullptr) return false;
  if (XEventsQueued(connection, QueuedAlready) > 0) return true;
  XFlush(connection);
  pollfd input[2] = {{ConnectionNumber(connection), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  poll(input, wakeFd >= 0 ? 2 : 1, ms);
  // Emptying the counter cannot fail in a way that matters: nothing is left to wake for.
  eventfd_t wakes = 0;
  if (wakeFd >= 0 && (input[1].revents & POLLIN) != 0) eventfd_read(wakeFd, &wakes);
  return true;
}

// A write refused because the counter is full still leaves the wait woken.
void X11Wake() {
  if (wakeFd >= 0) eventfd_write(wakeFd, 1);
}
