/*
 * Forks, applies the limits in the child, and executes the binary named by PARVENNA_SCRIPT while
 * the parent polls for its end. The parent sends the stop signal or the final kill when due, then
 * gathers the exit status, the memory peak and the output files.
 */
#include "support/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/page_script.h"

namespace fs = std::filesystem;

namespace {

// Sets the soft and hard limits together; 0 or less leaves the inherited limit.
void Cap(int resource, long kilobytes) {
  if (kilobytes <= 0) return;
  rlimit cap{};
  cap.rlim_cur = cap.rlim_max = static_cast<rlim_t>(kilobytes) * 1024;
  setrlimit(resource, &cap);
}

// Leaves through _exit, so the test process's exit handlers and buffered output are not run twice.
// Code 126 means the directory could not be entered, 127 that the binary did not start.
[[noreturn]] void Child(const fs::path& dir, const std::vector<std::string>& args, int outFd,
                        const SpawnLimits& limits) {
  if (chdir(dir.c_str()) != 0) _exit(126);
  Cap(RLIMIT_AS, limits.memoryKilobytes);
  Cap(RLIMIT_FSIZE, limits.fileKilobytes);
  // Ignored, so that a write past the cap fails with EFBIG as one on a full disk fails.
  if (limits.fileKilobytes > 0) signal(SIGXFSZ, SIG_IGN);
  int errFd = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(outFd, 1);
  dup2(errFd, 2);
  // An ignored signal stays ignored across execv; the default lets a write to the closed pipe end
  // the process.
  signal(SIGPIPE, SIG_DFL);
  const char* binary = std::getenv("PARVENNA_SCRIPT");
  std::vector<char*> argv{const_cast<char*>(binary)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(binary, argv.data());
  _exit(127);
}

int OutputFd(const fs::path& dir, bool closedOutput) {
  if (!closedOutput) return open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int ends[2];
  if (pipe(ends) != 0) return -1;
  // Closed before the fork, so neither process holds a reading end.
  close(ends[0]);
  return ends[1];
}

Spawned Spawn(const fs::path& dir, const std::vector<std::string>& args, bool closedOutput,
              int seconds, const SpawnLimits& limits) {
  Spawned result;
  // Without the variable nothing runs, and the result keeps its defaults, code -1 included.
  if (std::getenv("PARVENNA_SCRIPT") == nullptr) return result;
  int outFd = OutputFd(dir, closedOutput);
  pid_t pid = fork();
  if (pid == 0) Child(dir, args, outFd, limits);
  close(outFd);
  auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::seconds(seconds);
  auto stopAt = start + std::chrono::microseconds(limits.stopAfterMicroseconds);
  // With no signal to send this starts true, which also selects the slower polling below.
  bool stopSent = limits.stopSignal == 0;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (!stopSent && std::chrono::steady_clock::now() >= stopAt) {
      kill(pid, limits.stopSignal);
      stopSent = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      // Waits for the killed process, so that it is reaped and status and usage are filled in.
      wait4(pid, &status, 0, &usage);
      break;
    }
    // Polls every 100 microseconds until the signal is sent, to land close to stopAt, then every 5
    // milliseconds.
    std::this_thread::sleep_for(std::chrono::microseconds(stopSent ? 5000 : 100));
  }
  result.peakKilobytes = usage.ru_maxrss;
  if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // With closedOutput the run writes no out.txt, so use a fresh dir or an older file is read.
  result.out = FileBytes(dir / "out.txt");
  result.err = FileBytes(dir / "err.txt");
  return result;
}

}  // namespace

Spawned SpawnScript(const fs::path& dir, const std::vector<std::string>& args, bool closedOutput,
                    int seconds, long memoryKilobytes) {
  SpawnLimits limits;
  limits.memoryKilobytes = memoryKilobytes;
  return Spawn(dir, args, closedOutput, seconds, limits);
}

Spawned SpawnLimited(const fs::path& dir, const std::vector<std::string>& args,
                     const SpawnLimits& limits, int seconds) {
  return Spawn(dir, args, false, seconds, limits);
}

Spawned SpawnWithScript(const fs::path& dir, const std::string& script) {
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // process starts.
  std::ofstream(dir / "run.script", std::ios::binary) << script;
  return SpawnScript(dir, {"run.script"});
}
