// parvenna-script [--no-mouse] SCRIPT: the game over the headless host, for tests and reports.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "shell/script_run.h"

// Exit status 2 means wrong usage or an unreadable script; otherwise the status is the result of
// RunScript.
int main(int argc, char** argv) {
  bool noMouse = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-mouse") == 0 && !noMouse) {
      noMouse = true;
    } else if (path == nullptr && argv[i][0] != '-') {
      path = argv[i];
    } else {
      // Forgetting a path already taken sends a bad argument, a second path or a repeated
      // --no-mouse to the usage text below.
      path = nullptr;
      break;
    }
  }
  if (path == nullptr) {
    std::fprintf(stderr, "usage: parvenna-script [--no-mouse] SCRIPT\n");
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "parvenna-script: cannot read %s\n", path);
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return RunScript(text.str(), noMouse);
}
