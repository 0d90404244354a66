// parvenna: the game in a window. Takes no arguments.
#include "platform/backend.h"
#include "platform/system.h"
#include "shell/main_loop.h"

int main() {
  try {
    RunParvenna();
  } catch (const HaltSignal& halt) {
    HostClose();
    return halt.code;
  }
}
