// The headless host: mouse states and seeds come from a script, dumps go to files, nothing is
// shown and nothing waits. Loaded and run by parvenna-script and by the tests.
#pragma once
#include <string>

// Takes a whole script and checks every line; on a malformed line returns false with a message
// naming the line.
bool ScriptLoad(std::string text, bool noMouse, std::string& error);
// Carries out the lines before the first mouse or key line; called once before the program
// starts.
void ScriptStart();

// The game's state as JSON for a state line; set by the program, which knows the game.
extern std::string (*scriptStateText)();
// Called at every poll before the script is read; the property tests check the game there.
extern void (*scriptPollHook)();

extern int scriptBeeps;  // tones sounded since the script was loaded
extern std::string scriptTitle;  // the last title set since the script was loaded

// Each writes a whole file and returns 0 or errno.
int WriteDumpFile(const std::string& path, const std::string& bytes);
int WriteScreenPGM(const std::string& path);
int WriteScreenPNG(const std::string& path);
