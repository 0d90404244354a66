// The headless host's side of pc/host.h: the script stands in for the mouse and the clock, and
// the rest is counted or recorded.
#include <csignal>

#include "hosts/script/script.h"
#include "pc/host.h"

std::string (*scriptStateText)() = nullptr;
void (*scriptPollHook)() = nullptr;
int scriptBeeps = 0;
std::string scriptTitle;
int scriptTitleSets = 0;

// The headless host never waits, so only SIGPIPE needs an answer: the exit code must survive
// a reader that went away. A stop signal must not leave half a dump behind.
void HostStart() {
  std::signal(SIGPIPE, SIG_IGN);
  CatchDumpStops();
}

bool HostMousePresent() { return ScriptMousePresent(); }
bool HostOpen(std::string&) { return true; }
void HostClose() {}

HostMouse HostNextMouse() {
  if (scriptPollHook) scriptPollHook();
  return ScriptNextMouse();
}

void HostTone(int hz) {
  if (hz > 0) ++scriptBeeps;
}

void HostDelay(int) {}
// The next mouse line says where the mouse is.
void HostPlacePointer(int, int) {}
void HostShowFatal(const std::string&) {}
uint32_t HostClockSeed() { return ScriptSeed(); }
void HostSetTitle(const std::string& title) {
  scriptTitle = title;
  ++scriptTitleSets;
}
void HostSetDeal(uint32_t) {}  // the state dump has the seed
// A game is kept only for the page's visits.
void HostKeepGame(const std::string&) {}
std::string HostKeptGame() { return {}; }

void HostWake() {}
