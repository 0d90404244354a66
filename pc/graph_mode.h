// Entering graphics mode as the program does it. Called by the main loop at start-up and at every
// deal; failures end the program. Leaving it is the host's HostClose, called by each main.
#pragma once
#include <string>

void OpenGraphics();
void ReopenGraphics(int tableColour);
[[noreturn]] void FatalRegisterError(const std::string& name);
