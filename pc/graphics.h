// The picture in memory and the drawing operations over it. Called by every drawing procedure of
// the game, and read by the hosts when they present a frame.
#pragma once
#include <cstdint>
#include <string>

#include "pc/picture_size.h"

// Colour numbers 0..15, top row first; never holds the pointer.
extern uint8_t screen[screenHeight][screenWidth];
// The 6-bit EGA value shown for each colour number.
extern uint8_t palette[16];

// The sixteen colour numbers by the names of the default palette.
constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6;
constexpr int lightGrey = 7, darkGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11;
constexpr int lightRed = 12, lightMagenta = 13, yellow = 14, white = 15;

// 0xRRGGBB of a 6-bit EGA palette value.
uint32_t PaletteToRGB(int value);

enum GraphResultCode {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grInvalidDriver = -4,
  grError = -11,
  grInvalidFont = -13,
};

// The built-in driver and font, as the program registers them at start-up.
extern const void* const egaDriver;
extern const void* const gothicFont;

int RegisterBGIdriver(const void* driver);  // driver number, or a negative GraphResultCode
int RegisterBGIfont(const void* font);      // font number, or a negative GraphResultCode
void InitGraph(int16_t& driver, int16_t& mode, const std::string& path);
int GraphResult();  // the last result, then grOk
std::string GraphErrorMsg(int code);
void CloseGraph();

// The text settings are drawing settings too: entering graphics mode resets them. Kept here for
// the text procedures.
constexpr int DefaultFont = 0;  // 8 x 8 bitmap, code page 437 shapes
constexpr int GothicFont = 4;   // stroked
constexpr int HorizDir = 0;
constexpr int VertDir = 1;      // each character a quarter turn anticlockwise
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;
struct TextSettings {
  int font = DefaultFont;
  int direction = HorizDir;
  int size = 1;
  int horizontal = LeftText;
  int vertical = TopText;
};
extern TextSettings textSettings;

void ClearDevice();
void SetPalette(int index, int value);
void SetColor(int colour);
int GetColor();
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);

constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int UserFill = 12;
void SetFillStyle(int pattern, int colour);
void SetFillPattern(const uint8_t pattern[8], int colour);
void FloodFill(int x, int y, int border);

// Images: two 16-bit words (width - 1, height - 1) followed by one colour number per pixel.
constexpr int CopyPut = 0;
constexpr int XorPut = 1;
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);
