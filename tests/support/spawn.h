// Runs parvenna-script as a separate process with a time bound, for the tests whose faults hang,
// kill or flood a process. Called by the runner's and the settings file's hostile tests.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct Spawned {
  int code = -1;       // the exit code, -1 when the process did not exit by itself
  int signal = 0;      // the signal that ended it, 0 when it exited
  bool timedOut = false;
  long peakKilobytes = 0;  // the most memory the process held
  std::string out, err;
};

// What the process is given beyond its arguments; all off by default.
struct SpawnLimits {
  long memoryKilobytes = 0;  // its address space
  long fileKilobytes = 0;    // the size of a file it writes, failing as a full disk would
  int stopSignal = 0;        // sent once it has run stopAfterMicroseconds
  long stopAfterMicroseconds = 0;
};

// Runs parvenna-script with args in dir; standard output goes to a file, or to a pipe whose
// reader is already gone when closedOutput is set. A run longer than seconds is killed; a
// memoryKilobytes above 0 caps its address space.
Spawned SpawnScript(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    bool closedOutput = false, int seconds = 20, long memoryKilobytes = 0);
// The same within limits.
Spawned SpawnLimited(const std::filesystem::path& dir, const std::vector<std::string>& args,
                     const SpawnLimits& limits, int seconds = 20);
// The same with the script's text written to run.script in dir first.
Spawned SpawnWithScript(const std::filesystem::path& dir, const std::string& script);
