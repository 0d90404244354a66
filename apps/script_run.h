// Runs the whole program over a script on the headless host. Called by parvenna-script and by
// the tests, which may run it many times in one process.
#pragma once
#include "hosts/script/script_text.h"

// The program's exit code, 2 for a malformed script, 3 when the script ran out.
int RunScript(ScriptText text, bool noMouse);
