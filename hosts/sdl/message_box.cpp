#include "hosts/sdl/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "hosts/sdl/signals.h"

namespace {

pid_t game = 0;

// SDL draws the box in a child process of its own, which would stay on screen after the game
// was killed; the kernel ends it with the game instead.
void EndWithTheGame() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(1);  // the game was gone before the line above
}

}  // namespace

void FatalBox(const std::string& text) {
  if (game == 0) {
    game = getpid();
    pthread_atfork(nullptr, nullptr, EndWithTheGame);
  }
  // Nothing polls while the box is up; a stop signal must still end the program.
  SignalsRelease();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Parvenna", text.c_str(), nullptr);
}
