#include "hosts/sdl/window.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <vector>

#include "hosts/sdl/x11.h"
#include "pc/system.h"

namespace {

constexpr int frameWidth = 640;  // the monitors of the time showed 640 x 350 at 4:3
constexpr int frameHeight = 480;

using Clock = std::chrono::steady_clock;

// How long a window manager may take to carry out a full-screen change.
constexpr auto settleTime = std::chrono::seconds(1);

SDL_Window* window = nullptr;
std::vector<uint8_t> iconPixels;
int iconWidth = 0;
int iconHeight = 0;
bool settling = false;  // a full-screen change was asked for and not yet seen through
Clock::time_point settleBy;

// The largest 4:3 size in about 85 % of the desktop; a whole multiple of 640 x 480, which shows
// the columns crisp, when one comes close to it.
void DefaultSize(int& w, int& h) {
  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  int fitW = std::min(usable.w * 85 / 100, usable.h * 85 / 100 * frameWidth / frameHeight);
  int whole = std::min(usable.w * 9 / 10 / frameWidth, usable.h * 9 / 10 / frameHeight);
  if (whole >= 1 && whole * frameWidth >= fitW * 88 / 100) fitW = whole * frameWidth;
  w = std::max(fitW, frameWidth / 2) / 4 * 4;  // exactly 4:3
  h = w * frameHeight / frameWidth;
}

// A Wayland connection is tried only where its socket directory exists; otherwise the client
// library prints a line of its own before ours.
bool WaylandPossible() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info{};
  return std::getenv("WAYLAND_DISPLAY") != nullptr ||
         (runtime != nullptr && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode));
}

// Without a display SDL would fall back to an invisible window; the player needs to be told
// instead. A driver named in SDL_VIDEODRIVER still wins.
void PreferDisplays() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !WaylandPossible()) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

// What a player without a display needs to hear: which displays were tried, and what to do.
std::string DisplaysTried() {
  std::vector<std::string> tried;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') continue;
    tried.push_back(std::string(name) + '=');
    tried.back() += PrintableText(value);
  }
  std::string said = "DISPLAY and WAYLAND_DISPLAY are not set";
  if (!tried.empty()) said = "tried " + tried[0] + (tried.size() > 1 ? " and " + tried[1] : "");
  return said + ": start the game in a desktop session, or set DISPLAY to a running X server";
}

void ShowIcon() {
  if (window == nullptr || iconPixels.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      iconPixels.data(), iconWidth, iconHeight, 32, iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool WindowOpen(std::string& reason) {
  SDL_SetMainReady();  // main is the program's own, not SDL's
  // X11 takes a title beyond ASCII only under a UTF-8 character type, which "C" is not.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // Our own handlers turn SIGINT and SIGTERM into EXIT.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  PreferDisplays();
  // A game in a window should not switch the desktop's compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window's own framebuffer (shared memory on X11), not a GL texture: no GL driver loads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  X11Catch();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError() + ("; " + DisplaysTried());
    return false;
  }
  int w = 0;
  int h = 0;
  DefaultSize(w, h);
  window = SDL_CreateWindow("Parvenna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    reason = SDL_GetError();
    WindowClose();
    return false;
  }
  SDL_SetWindowMinimumSize(window, frameWidth / 4, frameHeight / 4);
  ShowIcon();
  X11Watch(window);
  return true;
}

void WindowIcon(const uint8_t* rgba, int width, int height) {
  iconPixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  iconWidth = width;
  iconHeight = height;
  ShowIcon();
}

void WindowClose() {
  if (window != nullptr) SDL_DestroyWindow(window);
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowIsOpen() { return window != nullptr; }

SDL_Window* TheWindow() { return window; }

bool WindowVisible() {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

int WindowRefreshHz() {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return 60;
  }
  return mode.refresh_rate;
}

void WindowToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  settling = true;
  settleBy = Clock::now() + settleTime;
}

// Without a window manager nobody carries out a change to full screen, yet SDL takes the window
// for the size of the screen; it is put back in its windowed state.
bool WindowSettle() {
  if (!settling) return false;
  int w = 0;
  int h = 0;
  int realW = 0;
  int realH = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (!X11Size(realW, realH) || (realW == w && realH == h)) {
    settling = false;
    return false;
  }
  if (Clock::now() < settleBy) return false;
  settling = false;
  SDL_SetWindowFullscreen(window, 0);
  SDL_GetWindowSize(window, &w, &h);
  if (realW != w || realH != h) SDL_SetWindowSize(window, realW, realH);
  return true;
}

int WindowMsToSettle() {
  if (!settling) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(settleBy - Clock::now());
  return std::max(static_cast<int>(left.count()), 0);
}

// On X11 the server's word; elsewhere SDL's, with the framebuffer in real pixels for HiDPI.
void WindowSizes(int& pointsW, int& pointsH, int& pixelsW, int& pixelsH) {
  if (X11Size(pointsW, pointsH)) {
    pixelsW = pointsW;
    pixelsH = pointsH;
    return;
  }
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
}

