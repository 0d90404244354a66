#include "hosts/sdl/present.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hosts/common/dirty.h"
#include "hosts/common/scaler.h"
#include "hosts/sdl/window.h"
#include "hosts/sdl/x11.h"
#include "pc/graphics.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window's framebuffer costs a copy of the changed pixels; a renderer, the fallback where
// the window has none, a texture upload and a full redraw of the window per frame.
enum class Path { none, framebuffer, renderer };

Path path = Path::none;
bool whole = true;  // the whole window is due: after opening, a resize or an expose
Clock::time_point nextFrame;  // the earliest time for the next frame
Scaler scaler;
SDL_Renderer* renderer = nullptr;
SDL_Texture* frameTexture = nullptr;  // the frame's pixels, for the renderer
std::vector<uint32_t> scratch;        // pixels on their way to a surface of another format

void Tell(const char* how) {
  const char* verbose = std::getenv("PARVENNA_VERBOSE");
  if (verbose != nullptr && std::strcmp(verbose, "1") == 0) std::fprintf(stderr, "parvenna: %s\n", how);
}

bool OpenRenderer() {
  // Vsync keeps a moving card from tearing; any renderer will do when it is refused.
  renderer = SDL_CreateRenderer(TheWindow(), -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(TheWindow(), -1, 0);
  return renderer != nullptr;
}

// The pixels the window really shows; SDL's own idea of the size can be ahead of it.
void PixelSize(int& w, int& h) {
  int pointsW = 0;
  int pointsH = 0;
  WindowSizes(pointsW, pointsH, w, h);
  if (path == Path::renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  w = std::max(w, 1);
  h = std::max(h, 1);
}

Clock::duration RefreshPeriod() {
  return std::chrono::microseconds(1000000 / WindowRefreshHz() + 1);
}

bool Due() { return WindowVisible() && (whole || AnyDirty()); }

// The scaled pixels of each rectangle of the window into the surface.
void ScaleIntoSurface(SDL_Surface* surface, const std::vector<SDL_Rect>& rects) {
  bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  for (const SDL_Rect& r : rects) {
    auto* at = static_cast<uint8_t*>(surface->pixels) + r.y * surface->pitch +
               r.x * surface->format->BytesPerPixel;
    if (direct) {
      ScaleInto(scaler, shownPicture, {r.x, r.y, r.w, r.h}, reinterpret_cast<uint32_t*>(at),
                surface->pitch / 4);
      continue;
    }
    scratch.resize(static_cast<size_t>(r.w) * r.h);
    ScaleInto(scaler, shownPicture, {r.x, r.y, r.w, r.h}, scratch.data(), r.w);
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, scratch.data(), r.w * 4,
                      surface->format->format, at, surface->pitch);
  }
}

// The window rectangles that show the changed places; the whole frame when everything is due.
std::vector<SDL_Rect> Targets(const std::vector<DirtyRect>& changed) {
  std::vector<SDL_Rect> rects;
  if (whole) {
    rects.push_back({scaler.frame.x, scaler.frame.y, scaler.frame.w, scaler.frame.h});
    return rects;
  }
  for (const DirtyRect& c : changed) {
    DirtyRect out = ScaledRect(scaler, c);
    if (out.w > 0 && out.h > 0) rects.push_back({out.x, out.y, out.w, out.h});
  }
  return rects;
}

void PresentFramebuffer(const std::vector<DirtyRect>& changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(TheWindow());
  if (surface == nullptr) return;
  int w = 0;
  int h = 0;
  PixelSize(w, h);
  w = std::min(w, surface->w);
  h = std::min(h, surface->h);
  if (w != scaler.windowW || h != scaler.windowH) {
    ScalerResize(scaler, w, h);
    whole = true;
  }
  if (ScalerColours(scaler, palette)) whole = true;
  std::vector<SDL_Rect> rects = Targets(changed);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  SDL_Rect window{0, 0, w, h};
  if (whole) SDL_FillRect(surface, &window, SDL_MapRGB(surface->format, 0, 0, 0));
  ScaleIntoSurface(surface, rects);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurfaceRects(TheWindow(), &window, 1);
  } else if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(TheWindow(), rects.data(), static_cast<int>(rects.size()));
  }
  whole = false;
}

// The frame lives in a texture of its own size; black bars come from clearing the window.
void PresentRenderer(const std::vector<DirtyRect>& changed) {
  int w = 0;
  int h = 0;
  PixelSize(w, h);
  if (w != scaler.windowW || h != scaler.windowH || frameTexture == nullptr) {
    ScalerResize(scaler, w, h);
    if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
    frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     scaler.frame.w, scaler.frame.h);
    if (frameTexture == nullptr) return;
    whole = true;
  }
  if (ScalerColours(scaler, palette)) whole = true;
  for (const SDL_Rect& r : Targets(changed)) {
    scratch.resize(static_cast<size_t>(r.w) * r.h);
    ScaleInto(scaler, shownPicture, {r.x, r.y, r.w, r.h}, scratch.data(), r.w);
    SDL_Rect inFrame{r.x - scaler.frame.x, r.y - scaler.frame.y, r.w, r.h};
    SDL_UpdateTexture(frameTexture, &inFrame, scratch.data(), r.w * 4);
  }
  SDL_Rect frame{scaler.frame.x, scaler.frame.y, scaler.frame.w, scaler.frame.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, frameTexture, nullptr, &frame);
  SDL_RenderPresent(renderer);
  whole = false;
}

}  // namespace

bool PresenterOpen(std::string& reason) {
  whole = true;
  scaler = Scaler{};
  if (SDL_GetWindowSurface(TheWindow()) != nullptr) {
    path = Path::framebuffer;
    Tell("drawing into the window's framebuffer");
    return true;
  }
  if (!OpenRenderer()) {
    reason = SDL_GetError();
    return false;
  }
  X11Watch(TheWindow());  // for a GL renderer SDL makes the window anew
  path = Path::renderer;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string how = std::string("drawing through the ") + info.name + " renderer (no window framebuffer)";
  Tell(how.c_str());
  return true;
}

void PresentIfDue() {
  if (!Due()) return;
  Clock::time_point now = Clock::now();
  if (now < nextFrame) return;
  // Frames that follow each other keep to a grid of refreshes; after a pause a new grid starts.
  Clock::duration period = RefreshPeriod();
  nextFrame = now - nextFrame < period ? nextFrame + period : now + period;
  std::vector<DirtyRect> changed = TakeDirty();
  if (path == Path::framebuffer) {
    PresentFramebuffer(changed);
  } else {
    PresentRenderer(changed);
  }
}

int MsToNextFrame(int idleMs) {
  if (!Due()) return idleMs;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(FrameRest()).count());
}

std::chrono::steady_clock::duration FrameRest() {
  return std::max(nextFrame - Clock::now(), Clock::duration::zero());
}

void PresentAgain() { whole = true; }

namespace {

// The window's size in its own points and in pixels, and where the picture lies in the pixels.
struct WindowGeometry {
  int windowW = 1, windowH = 1, pixelsW = 1, pixelsH = 1;
  DirtyRect frame{};
};

WindowGeometry Geometry() {
  WindowGeometry g;
  WindowSizes(g.windowW, g.windowH, g.pixelsW, g.pixelsH);
  PixelSize(g.pixelsW, g.pixelsH);
  g.frame = FrameIn(g.pixelsW, g.pixelsH);
  return g;
}

}  // namespace

bool PictureAt(int windowX, int windowY, int& x, int& y) {
  auto [windowW, windowH, pixelsW, pixelsH, frame] = Geometry();
  // The centre of the window point, in pixels, relative to the frame.
  double px = (windowX + 0.5) * pixelsW / std::max(windowW, 1) - frame.x;
  double py = (windowY + 0.5) * pixelsH / std::max(windowH, 1) - frame.y;
  x = static_cast<int>(std::floor(px * screenWidth / frame.w));
  y = static_cast<int>(std::floor(py * screenHeight / frame.h));
  return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
}

bool WindowPointAt(int x, int y, int& windowX, int& windowY) {
  auto [windowW, windowH, pixelsW, pixelsH, frame] = Geometry();
  double px = frame.x + (x + 0.5) * frame.w / screenWidth;
  double py = frame.y + (y + 0.5) * frame.h / screenHeight;
  windowX = static_cast<int>(std::floor(px * windowW / std::max(pixelsW, 1)));
  windowY = static_cast<int>(std::floor(py * windowH / std::max(pixelsH, 1)));
  return windowX >= 0 && windowX < windowW && windowY >= 0 && windowY < windowH;
}

void PresenterClose() {
  if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  frameTexture = nullptr;
  renderer = nullptr;
  path = Path::none;
}
