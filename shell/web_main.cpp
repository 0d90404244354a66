// parvenna in the browser: the page passes the N of its address's ?deal=N as the one argument.
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/graph_mode.h"
#include "platform/system.h"
#include "shell/main_loop.h"
#include "shell/options.h"

int main(int argc, char** argv) {
  uint32_t deal = 0;
  if (argc > 1 && !ParseDealNumber(argv[1], deal)) {
    ConsoleLine("?deal= takes a deal number from 0 to 4294967295, not \"" + std::string(argv[1]) + "\"");
    return 2;
  }
  if (argc > 1) SetFirstDeal(deal);
  try {
    RunParvenna();
  } catch (const HaltSignal& halt) {
    HostClose();
    return halt.code;
  }
}
