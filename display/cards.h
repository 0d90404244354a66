// One card-sized area: table, back, face or empty-foundation marker. Called by the pile drawing
// and by the foundation move, with the pointer already hidden.
#pragma once
#include <cstdint>

extern const uint8_t fillPattern[8];

void DrawEmpty(int x, int y);
void DrawBack(int x, int y, int colour);
void DrawCard(int card, int x, int y, bool placeholder);
