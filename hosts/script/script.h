// The headless host: mouse states and seeds come from a script, dumps go to files, nothing is
// shown and nothing waits. Loaded and run by parvenna-script and by the tests.
#pragma once
#include <cstdint>
#include <string>

#include "hosts/script/script_text.h"
#include "pc/host.h"

// Takes a whole script and checks every line; on a malformed line returns false with a message
// naming the line.
bool ScriptLoad(ScriptText text, bool noMouse, std::string& error);
// Carries out the lines before the first mouse or key line; called once before the program
// starts.
void ScriptStart();

// For the host's own procedures: the next poll's state, after the lines before it are carried
// out (ends the run with 3 when the script ran out); the fresh seed; whether a mouse is there.
HostMouse ScriptNextMouse();
uint32_t ScriptSeed();
bool ScriptMousePresent();

// The game's state as JSON for a state line; set by the program, which knows the game.
extern std::string (*scriptStateText)();
// Called at every poll before the script is read; the property tests check the game there.
extern void (*scriptPollHook)();

extern int scriptBeeps;  // tones sounded since the script was loaded
extern std::string scriptTitle;  // the last title set since the script was loaded
extern int scriptTitleSets;      // how many times a title was set, ever

// Each writes a whole file, or leaves what was there, and returns 0 or errno (EINVAL for a path
// that is there but not a regular file).
int WriteDumpFile(const std::string& path, const std::string& bytes);
int WriteScreenPGM(const std::string& path);
int WriteScreenPNG(const std::string& path);
// Called once at start: a stop signal takes a half-written dump away with it.
void CatchDumpStops();
