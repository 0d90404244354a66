// The picture as a host shows it, and where it changed since the host last showed it. Taken by
// the window and the page each time they present.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/damage.h"
#include "pc/graphics.h"

// The picture as it is to be shown: colour numbers with the pointer laid over.
extern uint8_t shownPicture[screenHeight][screenWidth];

// True when TakeDirty would return something.
bool AnyDirty();
// Brings shownPicture up to date and returns where it changed since the last call, the pointer's
// old and new places included: disjoint rectangles, top to bottom; empty when nothing changed.
std::vector<DirtyRect> TakeDirty();
