// Ending the program from anywhere. Called by the shell's fatal paths and by the backends when
// the host asks the program to quit; caught by the two main programs.
#pragma once

struct HaltSignal {
  int code;
};

[[noreturn]] void Halt(int code);
