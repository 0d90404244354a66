#include "hosts/sdl/events.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

#include "hosts/sdl/audio.h"
#include "hosts/sdl/keys.h"
#include "hosts/sdl/present.h"
#include "hosts/sdl/signals.h"
#include "hosts/sdl/window.h"
#include "hosts/sdl/x11.h"
#include "pc/mouse.h"
#include "pc/system.h"

namespace {

// Where a signal cannot end a wait (no X11 connection), one is noticed after this long at most.
constexpr int signalWakeMs = 250;
// Button changes kept for the polls to come: eight clicks. Beyond that the oldest go, so clicks
// made while the game was busy cannot act long after.
constexpr size_t mostChanges = 16;

bool quitAsked = false;
std::deque<HostMouse> changes;  // button changes not yet taken by a poll, oldest first
HostMouse latest{0, 0, 0};      // the pointer as the window last saw it
HostMouse reported{0, 0, 0};    // what the last poll was given
bool located = false;           // whether the window has seen the pointer at all
bool cursorHidden = false;
bool spaceDown = false, enterDown = false, shiftDown = false;  // as the queue has them

// Where the keys last sent the system pointer (window coordinates), until it is seen there.
// Motion reported meanwhile happened before, and would pull the hand back.
constexpr auto warpPatience = std::chrono::milliseconds(200);
bool warping = false;
int warpX = 0, warpY = 0;
std::chrono::steady_clock::time_point warpEnd;

bool StaleMotion(int windowX, int windowY) {
  if (!warping) return false;
  if (windowX == warpX && windowY == warpY) {
    warping = false;
    return false;
  }
  if (std::chrono::steady_clock::now() < warpEnd) return true;
  warping = false;
  return false;
}

// The system pointer gives way to the game's over the picture.
void TrackPointer(int windowX, int windowY) {
  bool inside = PictureAt(windowX, windowY, latest.x, latest.y);
  located = true;
  if (inside != cursorHidden) {
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
    cursorHidden = inside;
  }
}

int ButtonBit(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

void Queue(const HostMouse& change) {
  changes.push_back(change);
  while (changes.size() > mostChanges) changes.pop_front();
}

void ChangeButtons(int buttons) {
  if (buttons == latest.buttons) return;
  latest.buttons = buttons;
  Queue(latest);
}

void OnButton(const SDL_MouseButtonEvent& event) {
  int bit = ButtonBit(event.button);
  if (bit == 0) return;
  if (!StaleMotion(event.x, event.y)) TrackPointer(event.x, event.y);
  ChangeButtons(event.state == SDL_PRESSED ? latest.buttons | bit : latest.buttons & ~bit);
}

void QueueKey(HostKey key, bool down) {
  HostMouse change = latest;
  change.key = key;
  change.down = down;
  Queue(change);
}

// A held key whose release goes to another window is let go here.
void ReleaseKeys() {
  if (spaceDown) QueueKey(HostKey::space, false);
  if (enterDown) QueueKey(HostKey::enter, false);
  if (shiftDown) QueueKey(HostKey::shift, false);
  spaceDown = enterDown = shiftDown = false;
}

void OnWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quitAsked = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release may go to another window; the program must not keep a button held.
      ChangeButtons(0);
      ReleaseKeys();
      break;
    default:
      PresentAgain();
      break;
  }
}

// The buttons' keys and Shift go to the queue as they change; the arrows and Tab at each
// press and each repeat, at the desktop's rate.
void OnGameKey(HostKey key, bool down) {
  bool* held = key == HostKey::space   ? &spaceDown
               : key == HostKey::enter ? &enterDown
               : key == HostKey::shift ? &shiftDown
                                       : nullptr;
  if (held != nullptr) {
    if (*held == down) return;
    *held = down;
  } else if (!down) {
    return;
  }
  QueueKey(key, down);
}

void OnKey(const SDL_KeyboardEvent& event) {
  SDL_Keycode key = event.keysym.sym;
  bool pressed = event.state == SDL_PRESSED;
  bool altEnter = key == SDLK_RETURN && (event.keysym.mod & KMOD_ALT) != 0;
  if (pressed && (altEnter || key == SDLK_F11)) {
    if (event.repeat) return;
    WindowToggleFullscreen();
    PresentAgain();
    return;
  }
  HostKey game = GameKey(event);
  if (game != HostKey::none) OnGameKey(game, pressed);
}

// True for the pointer's events, which a poll reports at once.
bool Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitAsked = true;
      return false;
    case SDL_WINDOWEVENT:
      OnWindow(event.window);
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      return true;
    case SDL_MOUSEMOTION:
      if (!StaleMotion(event.motion.x, event.motion.y)) TrackPointer(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnButton(event.button);
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      PresentAgain();
      return false;
    case SDL_SYSWMEVENT:
      X11Event(*event.syswm.msg);
      return false;
    default:
      return false;
  }
}

// Handles the events SDL has already taken in, without asking the display again; true when any
// came. Each question to the display costs system calls, and the pointer sends many events.
bool Drain() {
  bool any = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Handle(event);
    any = true;
  }
  if (WindowSettle()) PresentAgain();
  return any;
}

// Takes in and handles every pending event; true when any came.
bool Pump() {
  if (!X11Quiet()) SDL_PumpEvents();
  return Drain();
}

// The pointer moved since the last poll, perhaps while the game waited.
bool Moved() { return located && (latest.x != reported.x || latest.y != reported.y); }

// The sooner of two waits in ms, a negative one being without limit.
int Sooner(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

// How long to wait for input when no frame is due: until something else falls due, and with
// nothing due at all, for ever where a signal ends the wait.
int IdleMs() {
  int ms = X11Wakeable() ? -1 : signalWakeMs;
  return Sooner(Sooner(ms, AudioMsToRest()), WindowMsToSettle());
}

// Input that comes within a refresh of the last frame waits for the next one: the pointer moves
// far more often than the screen can show it, and each wake-up costs.
void Wait(int ms) {
  AudioRest();
  auto rest = FrameRest();
  if (ms >= 0) rest = std::min<std::chrono::steady_clock::duration>(rest, std::chrono::milliseconds(ms));
  if (rest > rest.zero()) {
    std::this_thread::sleep_for(rest);
    return;
  }
  if (X11Wait(ms)) {
    SDL_PumpEvents();
    Drain();
    return;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms)) {
    Handle(event);
    Drain();
  }
}

// The close button, or a window destroyed by another client, is an EXIT; a signal ends the
// program with 128 + its number, as a shell reports it, after the same orderly close.
void HaltIfAsked() {
  if (quitAsked || X11WindowGone()) Halt(0);
  if (int number = SignalCaught()) Halt(128 + number);
}

// The oldest button change not yet taken, else the pointer as it is now.
HostMouse Take() {
  if (changes.empty()) {
    reported = located ? latest : HostMouse{mouseDriver.x, mouseDriver.y, latest.buttons};
  } else {
    reported = changes.front();
    changes.pop_front();
  }
  return reported;
}

}  // namespace

void EventsStart() {
  changes.clear();
  latest = HostMouse{0, 0, 0};
  reported = latest;
  located = false;
  quitAsked = false;
  cursorHidden = false;
  spaceDown = enterDown = shiftDown = false;
  warping = false;
}

HostMouse EventsNext() {
  PresentIfDue();
  if (!Pump() && changes.empty() && !Moved()) Wait(MsToNextFrame(IdleMs()));
  HaltIfAsked();
  PresentIfDue();
  return Take();
}

// The system pointer goes where the keys put the hand, so that the mouse moves it on from there.
void EventsPlacePointer(int x, int y) {
  latest.x = reported.x = x;
  latest.y = reported.y = y;
  located = true;
  int windowX = 0, windowY = 0;
  if (!WindowPointAt(x, y, windowX, windowY)) return;
  int nowX = 0, nowY = 0;
  SDL_GetMouseState(&nowX, &nowY);
  if (SDL_GetMouseFocus() == TheWindow() && nowX == windowX && nowY == windowY) return;
  SDL_WarpMouseInWindow(TheWindow(), windowX, windowY);
  warping = true;
  warpX = windowX;
  warpY = windowY;
  warpEnd = std::chrono::steady_clock::now() + warpPatience;
}

void EventsDelay(int ms) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    Pump();
    HaltIfAsked();
    // The driver's pointer follows the mouse by itself, also while the game waits.
    if (located) MouseFollow(latest.x, latest.y);
    PresentIfDue();
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    Wait(Sooner(static_cast<int>(left), MsToNextFrame(IdleMs())));
  }
}

// Under X11 the wait is on the connection; under other drivers any event ends SDL's wait, and
// this one is otherwise ignored.
void EventsWake() {
  X11Wake();
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}
