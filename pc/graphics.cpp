// The graphics library over a picture in memory; the host only shows it.
#include "pc/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "pc/damage.h"
#include "pc/fonts.h"
#include "pc/host.h"

uint8_t screen[screenHeight][screenWidth];
uint8_t palette[16];
TextSettings textSettings;

static const char driverName[] = "EGA/VGA 640 x 350, 16 colours";
extern const void* const egaDriver = driverName;

namespace {

constexpr uint8_t defaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// InitGraph replaces the whole struct to restore these defaults. The setters mask both colours to
// 0..15.
struct Settings {
  int colour = 15;
  int fillColour = 15;
  uint8_t fillRows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

Settings settings;
// Holds the latest outcome until GraphResult reads it; successful drawing calls leave it alone.
int lastResult = grOk;
// Filled by HostOpen and quoted by GraphErrorMsg, so it describes the latest InitGraph only.
std::string hostReason;

int Fail(int code) {
  lastResult = code;
  return code;
}

bool OnScreen(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

// Clips each pixel, so lines may run off the picture. The colour is stored as given; callers mask
// it first.
void Plot(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  screen[y][x] = static_cast<uint8_t>(colour);
  MarkDirty(x, y, x, y);
}

// The pattern is tied to the screen, so neighbouring fills line up.
int FillColourAt(int x, int y) {
  // The top bit is the leftmost pixel: a row of 0x80 sets x = 0, 8, 16 and so on. Clear bits paint
  // colour 0 rather than leaving the picture showing through.
  bool set = (settings.fillRows[y & 7] >> (7 - (x & 7))) & 1;
  return set ? settings.fillColour : 0;
}

// Bresenham's line with both ends drawn, in integers only. dy is kept negative so that one error
// term serves both axes, and a diagonal step takes both branches. From (0, 0) to (2, 1) the error
// starts at 1 and the pixels are (0, 0), (1, 1), (2, 1).
void DrawLine(int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  for (int error = dx + dy;;) {
    Plot(x1, y1, settings.colour);
    if (x1 == x2 && y1 == y2) return;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

void FillBar(int x1, int y1, int x2, int y2) {
  // Clipping comes before the loops because they write to the screen array directly, without
  // Plot's check.
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), screenWidth - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), screenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) screen[y][x] = static_cast<uint8_t>(FillColourAt(x, y));
  }
  MarkDirty(left, top, right, bottom);
}

// The sides of a box seen from above right, at 45 degrees.
void DrawDepth(int x1, int y1, int x2, int y2, int depth, bool top) {
  DrawLine(x2, y2, x2 + depth, y2 - depth);
  DrawLine(x2 + depth, y2 - depth, x2 + depth, y1 - depth);
  // Without the top, only the lower slanted edge and the far upright are drawn.
  if (!top) return;
  DrawLine(x2, y1, x2 + depth, y1 - depth);
  DrawLine(x1, y1, x1 + depth, y1 - depth);
  DrawLine(x1 + depth, y1 - depth, x2 + depth, y1 - depth);
}

// A bitmap starts with these 4 bytes, followed by one byte per pixel, row by row. The header is
// copied with memcpy, so the caller's buffer needs no particular alignment.
struct ImageHeader {
  uint16_t widthLess1, heightLess1;
};

}  // namespace

// Bits 0 to 2 add two thirds of full blue, green and red, bits 3 to 5 the remaining third. Value
// 20 is 4 + 16, so red gets 0xAA and green 0x55: 0xAA5500.
uint32_t PaletteToRGB(int value) {
  uint32_t rgb = 0;
  const uint32_t channel[3] = {0x000001, 0x000100, 0x010000};  // blue, green, red
  for (int bit = 0; bit < 3; ++bit) {
    if (value & (1 << bit)) rgb += 0xAA * channel[bit];
    if (value & (8 << bit)) rgb += 0x55 * channel[bit];
  }
  return rgb;
}

int RegisterBGIdriver(const void* driver) {
  // The address itself is the identity; the data behind it is not examined.
  if (driver != egaDriver) return Fail(grInvalidDriver);
  return 0;
}

int RegisterBGIfont(const void* font) {
  // The validity check parses the font on its first use, so damaged data is reported here and not
  // at the first text drawn.
  if (font != gothicFont || !GothicFontValid()) return Fail(grInvalidFont);
  return GothicFont;
}

// Only one driver and mode exist and both are built in, so the arguments choose nothing.
void InitGraph(int16_t&, int16_t&, const std::string&) {
  std::memset(screen, 0, sizeof screen);
  std::copy(std::begin(defaultPalette), std::end(defaultPalette), palette);
  settings = Settings{};
  textSettings = TextSettings{};
  // The picture and palette were just written directly, past the calls that mark changes, so
  // everything is marked here.
  MarkAllDirty();
  hostReason.clear();
  lastResult = HostOpen(hostReason) ? grOk : grNotDetected;
}

// Reading resets the result to grOk, so a caller that needs the code twice must keep it.
int GraphResult() { return std::exchange(lastResult, grOk); }

std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics mode has not been entered";
    case grNotDetected:
      return hostReason.empty() ? "Graphics hardware not detected"
                                : "Graphics hardware not detected (" + hostReason + ")";
    case grInvalidDriver:
      return "Unknown graphics driver";
    case grInvalidFont:
      return "Font data cannot be read";
    case grError:
      return "Graphics library error";
    default:
      return "Graphics error " + std::to_string(code);
  }
}

void CloseGraph() { HostClose(); }

void ClearDevice() {
  std::memset(screen, 0, sizeof screen);
  MarkAllDirty();
}

// The screen holds palette indices, so a new value alters the look without touching a pixel. Only
// the low 6 bits count: setting 69 where 5 stands marks nothing.
void SetPalette(int index, int value) {
  if (index < 0 || index > 15) return;
  // Every pixel of the colour changes; which ones they are is not worth finding out.
  if (palette[index] != (value & 63)) MarkAllDirty();
  palette[index] = static_cast<uint8_t>(value & 63);
}

void SetColor(int colour) { settings.colour = colour & 15; }

int GetColor() { return settings.colour; }

void PutPixel(int x, int y, int colour) {
  Plot(x, y, colour & 15);
}

int GetPixel(int x, int y) { return OnScreen(x, y) ? screen[y][x] : 0; }

void Line(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y2);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  DrawRectangle(x1, y1, x2, y2);
}

void Bar(int x1, int y1, int x2, int y2) {
  FillBar(x1, y1, x2, y2);
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  FillBar(x1, y1, x2, y2);
  // The outline follows the fill, which covers the border pixels too and would erase it.
  DrawRectangle(x1, y1, x2, y2);
  if (depth > 0) DrawDepth(x1, y1, x2, y2, depth, top);
}

// Patterns the program never asks for fill solidly; an empty fill is all background.
void SetFillStyle(int pattern, int colour) {
  std::fill(std::begin(settings.fillRows), std::end(settings.fillRows),
            pattern == EmptyFill ? 0x00 : 0xFF);
  settings.fillColour = colour & 15;
}

void SetFillPattern(const uint8_t pattern[8], int colour) {
  std::copy(pattern, pattern + 8, settings.fillRows);
  settings.fillColour = colour & 15;
}

// A visited map rather than the colour decides where the fill has been, so a fill in the
// border colour, or a pattern containing it, still ends.
void FloodFill(int x, int y, int border) {
  // Masked like the stored pixels, or a border above 15 would match none and the fill would spread
  // over the whole picture.
  border &= 15;
  if (!OnScreen(x, y) || screen[y][x] == border) return;
  std::vector<bool> visited(screenWidth * screenHeight);
  std::vector<int> pending{y * screenWidth + x};
  // Pixels are marked when pushed, not when popped, so each enters the list at most once and its
  // length stays within the pixel count.
  visited[pending.back()] = true;
  while (!pending.empty()) {
    int at = pending.back();
    pending.pop_back();
    int px = at % screenWidth, py = at / screenWidth;
    const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& [nx, ny] : next) {
      int index = ny * screenWidth + nx;
      // OnScreen must come first: for (-1, 5) the index is 3199, which belongs to (639, 4), and
      // for rows outside the picture it would miss the map.
      if (!OnScreen(nx, ny) || visited[index] || screen[ny][nx] == border) continue;
      visited[index] = true;
      pending.push_back(index);
    }
    screen[py][px] = static_cast<uint8_t>(FillColourAt(px, py));
    MarkDirty(px, py, px, py);
  }
}

// The corners are inclusive and in any order. A 16 x 8 area takes 4 + 128 = 132 bytes, which is
// the room GetImage needs in its buffer.
unsigned ImageSize(int x1, int y1, int x2, int y2) {
  unsigned width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  return sizeof(ImageHeader) + width * height;
}

// Pixels off the screen are stored as 0 and skipped by PutImage, so a capture put back in
// place restores exactly what was there.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  // Starting from the upper left whatever the corner order keeps the stored rows in the order
  // PutImage reads them.
  int left = std::min(x1, x2), top = std::min(y1, y2);
  ImageHeader header{static_cast<uint16_t>(std::abs(x2 - x1)),
                     static_cast<uint16_t>(std::abs(y2 - y1))};
  auto* out = static_cast<uint8_t*>(bitmap);
  std::memcpy(out, &header, sizeof header);
  out += sizeof header;
  for (int y = top; y <= top + header.heightLess1; ++y) {
    for (int x = left; x <= left + header.widthLess1; ++x) {
      *out++ = static_cast<uint8_t>(GetPixel(x, y));
    }
  }
}

// Any operation but XOR copies.
void PutImage(int x, int y, const void* bitmap, int op) {
  const auto* in = static_cast<const uint8_t*>(bitmap);
  ImageHeader header;
  std::memcpy(&header, in, sizeof header);
  in += sizeof header;
  for (int py = y; py <= y + header.heightLess1; ++py) {
    // The source advances in the loop header, so a pixel skipped off the screen still uses up its
    // byte and the rest stay in step.
    for (int px = x; px <= x + header.widthLess1; ++px, ++in) {
      if (!OnScreen(px, py)) continue;
      // XOR with the same bitmap twice restores the picture: 9 ^ 5 = 12, then 12 ^ 5 = 9.
      screen[py][px] = static_cast<uint8_t>(op == XorPut ? (screen[py][px] ^ *in) & 15 : *in);
    }
  }
  // The corners may lie off the screen here; MarkDirty clips them.
  MarkDirty(x, y, x + header.widthLess1, y + header.heightLess1);
}
