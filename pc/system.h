// Ending the program from anywhere. Called by the shell's fatal paths and by the hosts when the
// player or the system asks the program to quit; caught by the mains of the window, the page and
// the runner, which also check standard output on the way out.
#pragma once
#include <string>

struct HaltSignal {
  int code;
};

[[noreturn]] void Halt(int code);
// Ends the program with code after one line on standard output that the window build also shows
// in a message box, so that a player who started it from a menu sees why it ended.
[[noreturn]] void FatalReport(const std::string& text, int code);
void ConsoleLine(const std::string& text);  // one line on standard output

// The exit status once standard output is flushed: when lines were lost (a full disk, an I/O
// error; not a reader that went away), one line on stderr says so as program, and a code of 0
// becomes outputLost.
constexpr int outputLost = 120;
int CheckedExitCode(const char* program, int code);
// text as it may be shown on a terminal: bytes that do not print, escape sequences among them,
// are written as \xHH.
std::string PrintableText(const std::string& text);
