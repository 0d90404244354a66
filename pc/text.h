// Text in the two built-in fonts. Called by the drawing procedures of the board and the pages.
#pragma once
#include <string>

#include "pc/graphics.h"

void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
// Bytes of text are character codes; drawn in the current colour.
void OutTextXY(int x, int y, const std::string& text);
int TextHeight(const std::string& text);
int TextWidth(const std::string& text);
