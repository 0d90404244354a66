/*
 * Ends the program by throwing HaltSignal, so destructors run on the way to its catcher.
 */
#include "platform/system.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/graph_mode.h"

void Halt(int code) {
  std::fflush(stdout);
  throw HaltSignal{code};
}

void FatalReport(const std::string& text, int code) {
  ConsoleLine(text);
  HostShowFatal(text);
  Halt(code);
}
