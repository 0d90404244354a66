/*
 * Loads the script into the headless host, installs StateJson as the source of state text, then
 * runs the game until a HaltSignal unwinds here with the exit code.
 */
#include "apps/script_run.h"

#include <cstdio>
#include <utility>

#include "apps/state_json.h"
#include "hosts/script/script.h"
#include "pc/host.h"
#include "pc/system.h"
#include "shell/main_loop.h"
#include "shell/title.h"

int RunScript(ScriptText text, bool noMouse) {
  std::string error;
  if (!ScriptLoad(std::move(text), noMouse, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  scriptStateText = StateJson;
  try {
    TitleNoDeal();
    ScriptStart();
    RunParvenna();
  } catch (const HaltSignal& halt) {
    HostClose();
    std::fflush(stdout);
    return halt.code;
  }
}
