// Writing a file's bytes whole, for the settings file's Save and the runner's dumps.
#pragma once
#include <sys/types.h>

#include <string>

// The mode a new file of this process gets: 0666 less the umask.
mode_t NewFileMode();
// Writes every byte, going on after interruptions; 0 or errno.
int WriteAll(int fd, const std::string& bytes);
