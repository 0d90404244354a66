// The end of a desktop program that runs out of memory. Set up by the programs' mains.
#pragma once

// From now on running out of memory in any thread ends the program at once with
// "PROGRAM: out of memory" on stderr and code, where it would abort.
void EndOnOutOfMemory(const char* program, int code);
