// The page's poll and delay, the only places the program waits (and so the only path Asyncify
// instruments). Called by the host's entry points in host.cpp.
#pragma once
#include "pc/host.h"

HostMouse PageNextMouse();
void PageDelay(int ms);
