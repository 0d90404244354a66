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

[[noreturn]] void Child(const fs::path& dir, const std::vector<std::string>& args, int outFd,
                        long memoryKilobytes) {
  if (chdir(dir.c_str()) != 0) _exit(126);
  if (memoryKilobytes > 0) {
    rlimit cap{};
    cap.rlim_cur = cap.rlim_max = static_cast<rlim_t>(memoryKilobytes) * 1024;
    setrlimit(RLIMIT_AS, &cap);
  }
  int errFd = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(outFd, 1);
  dup2(errFd, 2);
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
  close(ends[0]);
  return ends[1];
}

}  // namespace

Spawned SpawnScript(const fs::path& dir, const std::vector<std::string>& args, bool closedOutput,
                    int seconds, long memoryKilobytes) {
  Spawned result;
  if (std::getenv("PARVENNA_SCRIPT") == nullptr) return result;
  int outFd = OutputFd(dir, closedOutput);
  pid_t pid = fork();
  if (pid == 0) Child(dir, args, outFd, memoryKilobytes);
  close(outFd);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.peakKilobytes = usage.ru_maxrss;
  if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = FileBytes(dir / "out.txt");
  result.err = FileBytes(dir / "err.txt");
  return result;
}

Spawned SpawnWithScript(const fs::path& dir, const std::string& script) {
  std::ofstream(dir / "run.script", std::ios::binary) << script;
  return SpawnScript(dir, {"run.script"});
}
