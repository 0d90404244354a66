// Picking up, carrying and dropping cards. Called by the main loop for left presses, held moves
// and releases on the board, and by the hint with computed points.
#pragma once
#include <cstdint>
#include <vector>

extern int16_t dragHeight;
extern int16_t dragX, dragY;
extern bool dragShown;
extern unsigned imageSize;
extern std::vector<uint8_t> dragImage;
extern std::vector<uint8_t> backImage;

void AllocateDragImages();  // once at start-up, sized for the largest picture
void ReleaseDragImages();   // at exit
void StartDrag(int x, int y);
void MoveDragImage(int x, int y);
void Drop(int x, int y);
