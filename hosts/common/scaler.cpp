#include "hosts/common/scaler.h"

#include <algorithm>

#include "pc/graphics.h"

namespace {

constexpr int frameWidth = 640;  // the monitors of the time showed 640 x 350 at 4:3
constexpr int frameHeight = 480;

// As a texture filtered linearly would sample it: the picture first enlarged to the smallest
// whole multiple at least as large, each output pixel then read at its centre.
ScaleAxis BuildAxis(int source, int size) {
  ScaleAxis axis;
  int multiple = std::max(1, (size + source - 1) / source);
  long long enlarged = static_cast<long long>(multiple) * source;
  for (int i = 0; i < size; ++i) {
    // The sample point in enlarged pixels is ((2i + 1) * enlarged - size) / (2 * size).
    long long twice = (2LL * i + 1) * enlarged - size;
    long long texel = twice / (2LL * size), rest = twice % (2LL * size);
    long long next = std::min(texel + 1, enlarged - 1);
    int weight = static_cast<int>((rest * 256 + size) / (2LL * size));
    int first = static_cast<int>(texel / multiple), second = static_cast<int>(next / multiple);
    // A weight of 0 or 256 reads only one pixel; the table names it twice.
    if (weight == 256) first = second;
    if (weight == 0) second = first;
    if (first == second) weight = 0;
    axis.first.push_back(static_cast<uint16_t>(first));
    axis.second.push_back(static_cast<uint16_t>(second));
    axis.weight.push_back(static_cast<uint16_t>(weight));
  }
  return axis;
}

// Each channel (ca * (256 - weight) + cb * weight + 128) >> 8; red and blue at once, as their
// sums stay below 65536 and so apart.
uint32_t Blend(uint32_t a, uint32_t b, int weight) {
  uint32_t keep = 256 - static_cast<uint32_t>(weight), take = static_cast<uint32_t>(weight);
  uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * take + 0x800080) >> 8;
  uint32_t green = ((a & 0xFF00) * keep + (b & 0xFF00) * take + 0x8000) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0xFF00);
}

// Every pair of colours blended at this weight, indexed by first * 16 + second.
const std::vector<uint32_t>& Pairs(Scaler& scaler, int weight) {
  std::vector<uint32_t>& pairs = scaler.pairs[weight];
  if (pairs.empty()) {
    for (int pair = 0; pair < 256; ++pair) {
      pairs.push_back(Blend(scaler.rgb[pair >> 4], scaler.rgb[pair & 15], weight));
    }
  }
  return pairs;
}

// The first and one past the last window pixel whose samples touch picture pixels [from, to).
void Touching(const ScaleAxis& axis, int from, int to, int& begin, int& end) {
  int size = static_cast<int>(axis.first.size());
  begin = 0;
  while (begin < size && std::max(axis.first[begin], axis.second[begin]) < from) ++begin;
  end = begin;
  while (end < size && axis.first[end] < to) ++end;
}

}  // namespace

DirtyRect FrameIn(int windowW, int windowH) {
  DirtyRect frame{0, 0, windowW, windowH};
  if (static_cast<long long>(windowW) * frameHeight > static_cast<long long>(windowH) * frameWidth) {
    frame.w = windowH * frameWidth / frameHeight;
  } else {
    frame.h = windowW * frameHeight / frameWidth;
  }
  frame.w = std::max(frame.w, 1);
  frame.h = std::max(frame.h, 1);
  frame.x = (windowW - frame.w) / 2;
  frame.y = (windowH - frame.h) / 2;
  return frame;
}

void ScalerResize(Scaler& scaler, int windowW, int windowH) {
  scaler.windowW = windowW;
  scaler.windowH = windowH;
  scaler.frame = FrameIn(windowW, windowH);
  scaler.across = BuildAxis(screenWidth, scaler.frame.w);
  scaler.down = BuildAxis(screenHeight, scaler.frame.h);
}

bool ScalerColours(Scaler& scaler, const uint8_t palette[16]) {
  uint32_t rgb[16];
  for (int i = 0; i < 16; ++i) rgb[i] = PaletteToRGB(palette[i]);
  if (scaler.coloured && std::equal(rgb, rgb + 16, scaler.rgb)) return false;
  std::copy(rgb, rgb + 16, scaler.rgb);
  scaler.pairs.assign(257, {});
  scaler.coloured = true;
  return true;
}

DirtyRect ScaledRect(const Scaler& scaler, const DirtyRect& picture) {
  int left = 0, right = 0, top = 0, bottom = 0;
  Touching(scaler.across, picture.x, picture.x + picture.w, left, right);
  Touching(scaler.down, picture.y, picture.y + picture.h, top, bottom);
  if (left >= right || top >= bottom) return {scaler.frame.x, scaler.frame.y, 0, 0};
  return {scaler.frame.x + left, scaler.frame.y + top, right - left, bottom - top};
}

void ScaleInto(Scaler& scaler, const uint8_t (*picture)[640], const DirtyRect& out, uint32_t* pixels,
               int pitch) {
  const ScaleAxis& across = scaler.across;
  int left = out.x - scaler.frame.x, top = out.y - scaler.frame.y;
  if (out.w <= 0) return;
  int last = left + out.w - 1;
  int from = across.first[left], to = std::max(across.first[last], across.second[last]) + 1;
  uint32_t blended[screenWidth];  // a picture row blended down, from `from` up to `to`
  for (int row = 0; row < out.h; ++row, pixels += pitch) {
    int y = top + row;
    // An enlarged picture repeats most rows exactly.
    if (row > 0 && scaler.down.first[y] == scaler.down.first[y - 1] &&
        scaler.down.second[y] == scaler.down.second[y - 1] &&
        scaler.down.weight[y] == scaler.down.weight[y - 1]) {
      std::copy(pixels - pitch, pixels - pitch + out.w, pixels);
      continue;
    }
    const uint8_t* upper = picture[scaler.down.first[y]];
    const uint8_t* lower = picture[scaler.down.second[y]];
    // Rows blend through a table of colour pairs, once for each picture pixel the rectangle
    // reads; the window pixels then take one or two of those.
    const uint32_t* vertical = Pairs(scaler, scaler.down.weight[y]).data();
    for (int x = from; x < to; ++x) blended[x] = vertical[(upper[x] & 15) << 4 | (lower[x] & 15)];
    for (int col = 0; col < out.w; ++col) {
      int x = left + col;
      uint32_t near = blended[across.first[x]];
      int weight = across.weight[x];
      pixels[col] = weight == 0 ? near : Blend(near, blended[across.second[x]], weight);
    }
  }
}
