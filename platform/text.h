// Text in the two built-in fonts. Called by the drawing procedures of the board and the pages.
#pragma once
#include <string>

constexpr int DefaultFont = 0;  // 8 x 8 bitmap, code page 437 shapes
constexpr int GothicFont = 4;   // stroked
constexpr int HorizDir = 0;
constexpr int VertDir = 1;      // each character a quarter turn anticlockwise
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;

void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
// Bytes of text are character codes; drawn in the current colour.
void OutTextXY(int x, int y, const std::string& text);
int TextHeight(const std::string& text);
int TextWidth(const std::string& text);

// Resets the text settings to their defaults; part of entering graphics mode.
void ResetTextSettings();
// False when the embedded stroked font could not be read.
bool GothicFontValid();
