// The signals the window game answers. Caught from HostStart on; each one wakes the event pump's
// wait, which asks after them at every poll and delay; the message box lets them act at once again.
#pragma once

void SignalsCatch();    // SIGINT, SIGTERM and SIGHUP noted, SIGPIPE ignored
void SignalsRelease();  // SIGINT, SIGTERM and SIGHUP end the program at once again
int SignalCaught();     // the first stop signal noted, 0 for none
