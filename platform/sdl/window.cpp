#include "platform/sdl/window.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

namespace {

constexpr int frameWidth = 640;  // the monitors of the time showed 640 x 350 at 4:3
constexpr int frameHeight = 480;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
std::vector<uint8_t> iconPixels;
int iconWidth = 0;
int iconHeight = 0;

// The largest whole multiple of the frame that fits in about 90 % of the desktop.
int DefaultScale() {
  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  int scale = std::min(usable.w * 9 / 10 / frameWidth, usable.h * 9 / 10 / frameHeight);
  return std::max(1, scale);
}

// Without a display SDL would fall back to an invisible window; the player needs to be told
// instead. A driver named in SDL_VIDEODRIVER still wins.
void PreferDisplays() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

void ShowIcon() {
  if (window == nullptr || iconPixels.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      iconPixels.data(), iconWidth, iconHeight, 32, iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

bool CreateRenderer() {
  // Vsync keeps a moving card from tearing; any renderer will do when it is refused.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  return renderer != nullptr;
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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  int scale = DefaultScale();
  window = SDL_CreateWindow("Parvenna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            frameWidth * scale, frameHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr || !CreateRenderer()) {
    reason = SDL_GetError();
    WindowClose();
    return false;
  }
  SDL_SetWindowMinimumSize(window, frameWidth / 4, frameHeight / 4);
  ShowIcon();
  return true;
}

void WindowIcon(const uint8_t* rgba, int width, int height) {
  iconPixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  iconWidth = width;
  iconHeight = height;
  ShowIcon();
}

void WindowClose() {
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowIsOpen() { return window != nullptr; }

SDL_Renderer* WindowRenderer() { return renderer; }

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
}

SDL_Rect WindowFrame() {
  int w = 1;
  int h = 1;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Rect frame{0, 0, w, h};
  if (w * frameHeight > h * frameWidth) {
    frame.w = h * frameWidth / frameHeight;
  } else {
    frame.h = w * frameHeight / frameWidth;
  }
  frame.w = std::max(frame.w, 1);
  frame.h = std::max(frame.h, 1);
  frame.x = (w - frame.w) / 2;
  frame.y = (h - frame.h) / 2;
  return frame;
}

bool WindowToPicture(int windowX, int windowY, int& x, int& y) {
  int windowW = 1;
  int windowH = 1;
  int pixelsW = 1;
  int pixelsH = 1;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
  SDL_Rect frame = WindowFrame();
  // The centre of the window point, in renderer pixels, relative to the frame.
  double px = (windowX + 0.5) * pixelsW / std::max(windowW, 1) - frame.x;
  double py = (windowY + 0.5) * pixelsH / std::max(windowH, 1) - frame.y;
  x = static_cast<int>(std::floor(px * screenWidth / frame.w));
  y = static_cast<int>(std::floor(py * screenHeight / frame.h));
  return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
}

void HostSetTitle(const std::string& title) {
  if (window != nullptr) SDL_SetWindowTitle(window, title.c_str());
}
