// The window host's fatal report: SDL's simple message box, which returns at once when no
// display can be reached. Called by HostShowFatal.
#pragma once
#include <string>

void FatalBox(const std::string& text);
