/*
 * Enters graphics mode at start-up and again later, ending the program with a console message when
 * the first entry or a registration fails.
 */
#include "pc/graph_mode.h"

#include <cstdint>

#include "pc/graphics.h"
#include "pc/system.h"

static int16_t graphDriver;
static int16_t graphMode;
static int graphError;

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
  // Must follow InitGraph, which puts the default palette back.
  SetPalette(0, tableColour);
}

void FatalRegisterError(const std::string& name) {
  ConsoleLine(name + ": " + GraphErrorMsg(GraphResult()));
  Halt(1);
}
