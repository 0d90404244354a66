// A fresh deal's seed from the time of day. Called by the window's and the page's HostClockSeed.
#pragma once
#include <cstdint>

// Microseconds mixed so that close times give unrelated seeds.
uint32_t SeedFromMicros(uint64_t micros);
