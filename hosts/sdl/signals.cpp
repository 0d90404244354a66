#include "hosts/sdl/signals.h"

#include <cerrno>
#include <csignal>

#include "hosts/sdl/x11.h"

namespace {

volatile std::sig_atomic_t caught = 0;

// The wake ends the pump's wait on the display's connection, which has no timeout of its own.
void OnSignal(int number) {
  if (caught == 0) caught = number;
  int saved = errno;
  X11Wake();
  errno = saved;
}

void Handle(int number, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

// A hang-up (the terminal closed) asks the game to stop like the others.
const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void SignalsCatch() {
  // Writes to a closed pipe fail with EPIPE instead, and the exit code holds.
  Handle(SIGPIPE, SIG_IGN);
  for (int number : stopSignals) Handle(number, OnSignal);
}

void SignalsRelease() {
  for (int number : stopSignals) Handle(number, SIG_DFL);
}

int SignalCaught() { return caught; }
