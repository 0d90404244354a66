/*
 * Shows the picture with the pointer laid over it, at most once per refresh period and only when
 * something visible changed. PresentIfDue compares a snapshot of the state with the last one
 * shown; Present then uploads the pixels, enlarges them and draws the result into the window's
 * frame. MsToNextFrame uses the same test, so waiting and drawing agree on when a frame is due.
 * The textures belong to the window's renderer, so PresenterClose must run before that is
 * destroyed.
 */
#include "platform/sdl/present.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/sdl/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Everything a frame shows; a frame is due when it differs from the last one presented.
struct Shown {
  // Version numbers stand in for the pixels and the pointer's shape, so comparing two snapshots
  // never reads the picture.
  uint32_t picture = 0;
  uint8_t colours[16] = {};
  uint32_t pointer = 0;
  int x = 0, y = 0, counter = 0;
  bool cursorSet = false;
  bool operator==(const Shown&) const = default;
};

Shown lastShown;
bool stale = true;
Clock::time_point lastFrame;
SDL_Texture* source = nullptr;  // the picture, one texel per pixel
SDL_Texture* scaled = nullptr;  // the picture enlarged by whole numbers, nearest
int scaledW = 0;
int scaledH = 0;
uint8_t composed[screenHeight][screenWidth];

Shown Now() {
  Shown now;
  now.picture = pictureVersion;
  std::memcpy(now.colours, palette, sizeof now.colours);
  now.pointer = mouseDriver.version;
  now.x = mouseDriver.x;
  now.y = mouseDriver.y;
  now.counter = mouseDriver.shown;
  now.cursorSet = mouseDriver.cursorSet;
  return now;
}

// While the window is hidden nothing is due, but stale and lastShown keep their values, so a
// missed change shows once it is visible again.
bool Changed() { return WindowVisible() && (stale || Now() != lastShown); }

Clock::duration RefreshPeriod() {
  // At 60 Hz this is 16667 microseconds; the added one makes up for the division rounding down.
  return std::chrono::microseconds(1000000 / WindowRefreshHz() + 1);
}

bool UploadPicture() {
  if (source == nullptr) {
    source = SDL_CreateTexture(WindowRenderer(), SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    if (source == nullptr) return false;
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
  }
  // The pointer is drawn into a copy, so screen itself never holds it.
  std::memcpy(composed, screen, sizeof composed);
  DrawPointerOver(composed);
  uint32_t rgb[16];
  for (int i = 0; i < 16; ++i) rgb[i] = 0xFF000000u | PaletteToRGB(palette[i]);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return false;
  for (int y = 0; y < screenHeight; ++y) {
    // Rows are found by pitch, in bytes, because a locked texture may pad them beyond the
    // picture's width.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < screenWidth; ++x) row[x] = rgb[composed[y][x] & 15];
  }
  SDL_UnlockTexture(source);
  return true;
}

// Whole multiples of the picture at least as large as the frame, within the renderer's limits.
void ScaledSize(const SDL_Rect& frame, int& w, int& h) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(WindowRenderer(), &info);
  // Rounded up: a frame of 1000 x 750 gives 2 across and 3 down, so a texture of 1280 x 1050. A
  // texture limit of 1024 would cut across to 1.
  int across = (frame.w + screenWidth - 1) / screenWidth;
  int down = (frame.h + screenHeight - 1) / screenHeight;
  if (info.max_texture_width > 0) across = std::min(across, info.max_texture_width / screenWidth);
  if (info.max_texture_height > 0) down = std::min(down, info.max_texture_height / screenHeight);
  w = screenWidth * std::max(across, 1);
  h = screenHeight * std::max(down, 1);
}

// The nearest-filtered enlargement for this frame; null when the renderer cannot draw into one.
SDL_Texture* Enlarged(const SDL_Rect& frame) {
  int w = 0;
  int h = 0;
  ScaledSize(frame, w, h);
  if (scaled == nullptr || w != scaledW || h != scaledH) {
    if (scaled != nullptr) SDL_DestroyTexture(scaled);
    scaled = SDL_CreateTexture(WindowRenderer(), SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_TARGET, w, h);
    scaledW = w;
    scaledH = h;
    if (scaled == nullptr) return nullptr;
    // Only the last step, shrinking to the frame, is smoothed; the whole-number enlargement before
    // it keeps all pixels the same size.
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
  }
  SDL_Renderer* renderer = WindowRenderer();
  if (SDL_SetRenderTarget(renderer, scaled) != 0) return nullptr;
  SDL_RenderCopy(renderer, source, nullptr, nullptr);
  // Back to the window, or Present would go on drawing into the texture.
  SDL_SetRenderTarget(renderer, nullptr);
  return scaled;
}

void Present() {
  if (!UploadPicture()) return;
  SDL_Renderer* renderer = WindowRenderer();
  SDL_Rect frame = WindowFrame();
  SDL_Texture* enlarged = Enlarged(frame);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Blackens the bars beside or above the frame too.
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, enlarged != nullptr ? enlarged : source, nullptr, &frame);
  SDL_RenderPresent(renderer);
}

}  // namespace

void PresentIfDue() {
  if (!Changed()) return;
  Clock::time_point now = Clock::now();
  if (now - lastFrame < RefreshPeriod()) return;
  lastShown = Now();
  stale = false;
  lastFrame = now;
  Present();
}

int MsToNextFrame(int idleMs) {
  if (!Changed()) return idleMs;
  Clock::duration left = lastFrame + RefreshPeriod() - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  // Rounded up, so 0.3 ms left waits 1 ms; rounding down would return 0 and wake the caller before
  // the frame is due.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void PresentAgain() { stale = true; }

void PresenterClose() {
  if (scaled != nullptr) SDL_DestroyTexture(scaled);
  if (source != nullptr) SDL_DestroyTexture(source);
  scaled = nullptr;
  source = nullptr;
  scaledW = scaledH = 0;
  // New textures start empty, so a reopened window must get a frame even if the snapshot still
  // matches.
  stale = true;
}
