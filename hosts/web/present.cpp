#include "hosts/web/present.h"

#include "hosts/common/dirty.h"
#include "hosts/web/page.h"
#include "pc/damage.h"
#include "pc/graphics.h"
#include "pc/mouse.h"

namespace {

uint32_t pixels[screenHeight * screenWidth];  // the shown picture through the palette, as RGBA
bool handHidden = false;  // a finger played last and holds nothing: no pointer is shown

// Canvas pixels lie in memory as R, G, B, A.
uint32_t CanvasPixel(int value) {
  uint32_t rgb = PaletteToRGB(value);
  return 0xFF000000u | (rgb >> 16) | (rgb & 0x00FF00u) | ((rgb & 0xFFu) << 16);
}

// The pointer's square is shown again when the hand comes or goes. Cards a finger let go where
// they do not go stay in hand: the hand over them shows they are held.
void FollowTouch() {
  bool hidden = web_touch_last() != 0 && !mouseDriver.carrying;
  if (hidden == handHidden) return;
  handHidden = hidden;
  int left = 0, top = 0;
  PointerBox(left, top);
  MarkDirty(left, top, left + pointerSize - 1, top + pointerSize - 1);
}

}  // namespace

void PresentIfDue() {
  FollowTouch();
  std::vector<DirtyRect> rects = TakeDirty();
  if (rects.empty()) return;
  const uint8_t (*shown)[screenWidth] = handHidden ? screen : shownPicture;
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = CanvasPixel(palette[i]);
  for (const DirtyRect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) pixels[y * screenWidth + x] = colours[shown[y][x] & 15];
    }
    web_put(pixels, r.x, r.y, r.w, r.h);
  }
}
