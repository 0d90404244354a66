// The least an SDL2 window can cost: the same framebuffer window as the game's, filled black
// once, then taking in its events once a refresh and drawing nothing. Built and run by
// window_bench.sh to show what part of the game's figures SDL and the X server take by themselves.
#include <SDL.h>
#include <time.h>

int main(void) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 960, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
  if (surface == NULL) return 1;
  SDL_FillRect(surface, NULL, 0);
  SDL_UpdateWindowSurface(window);
  for (;;) {
    struct timespec frame = {0, 16666667};
    nanosleep(&frame, NULL);
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (event.type == SDL_QUIT) return 0;
    }
  }
}
