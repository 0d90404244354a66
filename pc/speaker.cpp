/*
 * Passes speaker and clock calls straight to the host; silence is a 0 Hz tone.
 */
#include "pc/speaker.h"

#include "pc/host.h"

void Sound(int hz) { HostTone(hz); }
void NoSound() { HostTone(0); }
void Delay(int ms) { HostDelay(ms); }
uint32_t ClockSeed() { return HostClockSeed(); }
