// The shown picture scaled into a window: 4:3, centred on black, crisp (nearest up to the next
// whole multiple, then smooth down to the final size). Built by a host once per window size
// and used at each present.
#pragma once
#include <cstdint>
#include <vector>

#include "hosts/common/dirty.h"

// One axis: for each window pixel, the two picture pixels it blends and the second one's weight
// out of 256.
struct ScaleAxis {
  std::vector<uint16_t> first, second, weight;
};

struct Scaler {
  int windowW = 0, windowH = 0;
  DirtyRect frame{};  // where the picture lies in the window, in window pixels
  ScaleAxis across, down;
  // The colours, and for each weight in use the blends of every pair of them, made as needed.
  uint32_t rgb[16] = {};
  std::vector<std::vector<uint32_t>> pairs;  // by weight 0..256, empty until needed
  bool coloured = false;
};

// The largest 4:3 frame centred in a window of this many pixels.
DirtyRect FrameIn(int windowW, int windowH);
void ScalerResize(Scaler& scaler, int windowW, int windowH);
// The colours as 0xRRGGBB from the palette; true when they changed.
bool ScalerColours(Scaler& scaler, const uint8_t palette[16]);
// The window pixels that show a rectangle of the picture; empty when it is outside.
DirtyRect ScaledRect(const Scaler& scaler, const DirtyRect& picture);
// Window pixels of the rectangle `out` (inside the frame) as 0xRRGGBB, into rows of
// `pitch` pixels starting at the rectangle's top left.
void ScaleInto(Scaler& scaler, const uint8_t (*picture)[640], const DirtyRect& out, uint32_t* pixels,
               int pitch);
