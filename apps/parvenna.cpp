// parvenna: the game in a window. Options: --deal N, --winnable, --help, --version.
#include <cstdio>
#include <string>

#include "hosts/sdl/window_icon.h"
#include "pc/host.h"
#include "pc/out_of_memory.h"
#include "pc/system.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "shell/settings_path.h"
#include "hosts/native/search.h"

namespace {

// The number the run-time system gave a heap overflow.
constexpr int outOfMemory = 203;

// Returns 2 for a bad command line, 0 after the help or version text, and otherwise the code
// carried by the HaltSignal that ends the game.
int Run(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "parvenna: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options.help || options.version) {
    std::fputs((options.help ? UsageText() : VersionText()).c_str(), stdout);
    return 0;
  }
  // The deal, the winnable setting and the settings path are all set before RunParvenna is
  // entered, since control comes back here only through the halt.
  if (options.hasDeal) SetFirstDeal(options.deal);
  SetWinnableOnly(options.winnable);
  ChooseDesktopSettingsPath();
  ShowWindowIcon();
  StartSearchWorker();
  try {
    RunParvenna();
  } catch (const HaltSignal& halt) {
    // The worker started above is stopped first, then the host is closed.
    StopSearchWorker();
    HostClose();
    return halt.code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  HostStart();
  EndOnOutOfMemory("parvenna", outOfMemory);
  return CheckedExitCode("parvenna", Run(argc, argv));
}
