// What the full-screen pages share. Called by the settings page and the help page.
#pragma once
#include <cstdint>
#include <string>

#include "display/layout.h"

extern int16_t lineX, lineY;  // the pen of WriteLine

void StartLines(Point at);  // puts the pen there
void CopyScreenPage(int direction);  // 1 restores the saved picture; any other value saves it
void WriteLine(const std::string& text);
void WaitContinue();
// Hides the pointer, saves the board, clears the screen and writes the title; leaves the 8 x 8
// font, left/top, in white.
void OpenPage();
