#include "platform/system.h"

#include <cstdio>

void Halt(int code) {
  std::fflush(stdout);
  throw HaltSignal{code};
}
