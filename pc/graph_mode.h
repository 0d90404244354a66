// Entering and leaving graphics mode as the program does it. Called by the main loop at
// start-up, at every deal and at exit; failures end the program.
#pragma once
#include <string>

void OpenGraphics();
void ReopenGraphics(int tableColour);
[[noreturn]] void FatalRegisterError(const std::string& name);
