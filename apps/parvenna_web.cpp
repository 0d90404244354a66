// parvenna in the browser: the page passes the N of its address's ?deal=N as the one argument.
#include <cstdint>
#include <string>

#include "pc/graph_mode.h"
#include "pc/host.h"
#include "pc/system.h"
#include "shell/main_loop.h"
#include "shell/options.h"

// False, having said why, when the page's deal number is not one.
static bool TakeDeal(int argc, char** argv) {
  uint32_t deal = 0;
  if (argc < 2) return true;
  if (!ParseDealNumber(argv[1], deal)) {
    ConsoleLine("?deal= takes a deal number from 0 to 4294967295, not \"" + std::string(argv[1]) + "\"");
    return false;
  }
  SetFirstDeal(deal);
  return true;
}

// Only main catches, and only the halt around RunParvenna: the browser build unwinds the waits
// through this one call.
int main(int argc, char** argv) {
  // Closed before it opened, the page offers a fresh deal under the message.
  if (!TakeDeal(argc, argv)) {
    HostClose();
    return 2;
  }
  try {
    RunParvenna();
  } catch (const HaltSignal& halt) {
    HostClose();
    return halt.code;
  }
}
