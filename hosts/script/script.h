// The headless host: mouse states and seeds come from a script, dumps go to files, nothing is
// shown and nothing waits. Loaded and run by parvenna-script and by the tests.
#pragma once
#include <string>

// Parses a whole script; on a malformed line returns false with a message naming the line.
bool ScriptLoad(const std::string& text, bool noMouse, std::string& error);
// Carries out the lines before the first mouse line; called once before the program starts.
void ScriptStart();

// Writes the game's state as JSON; set by the shell, which knows the game.
extern bool (*scriptStateWriter)(const std::string& path);
// Called at every poll before the script is read; the property tests check the game there.
extern void (*scriptPollHook)();

extern int scriptBeeps;  // tones sounded since the script was loaded
extern std::string scriptTitle;  // the last title set since the script was loaded

bool WriteScreenPGM(const std::string& path);
bool WriteScreenPNG(const std::string& path);
