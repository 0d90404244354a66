/*
 * Enters graphics mode, ending the program with exit code 1 when that fails. OpenGraphics must run
 * before ReopenGraphics, which passes on the driver and mode numbers it stored.
 */
#include "platform/graph_mode.h"

#include <cstdint>
#include <cstdio>

#include "platform/graphics.h"
#include "platform/system.h"

static int16_t graphDriver;
static int16_t graphMode;
static int graphError;

void ConsoleLine(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  // Flushed per line, so a message is out before whatever follows.
  std::fflush(stdout);
}

void OpenGraphics() {
  graphDriver = 3;  // EGA
  graphMode = 1;    // EGAHi, 640 x 350
  InitGraph(graphDriver, graphMode, "");
  graphError = GraphResult();
  if (graphError != grOk) {
    ConsoleLine("Graphics error: " + GraphErrorMsg(graphError));
    Halt(1);
  }
}

void ReopenGraphics(int tableColour) {
  InitGraph(graphDriver, graphMode, "");
  SetPalette(0, tableColour);
}

void FatalRegisterError(const std::string& name) {
  ConsoleLine(name + ": " + GraphErrorMsg(GraphResult()));
  Halt(1);
}
