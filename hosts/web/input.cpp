// The poll and the delay: the only places the program waits, and so the only path Asyncify
// instruments. Both give the browser its turn.
#include <emscripten.h>

#include <cmath>

#include "hosts/web/page.h"
#include "hosts/web/present.h"
#include "pc/host.h"
#include "pc/mouse.h"

// A poll with nothing pending sleeps this long at most, so an idle tab costs next to nothing.
constexpr int idleWakeMs = 100;

HostMouse HostNextMouse() {
  PresentIfDue();
  if (!web_input_pending()) web_wait_input(idleWakeMs);
  int state[5] = {0, 0, 0, 0, 0};
  bool seen = web_take_mouse(state) != 0;
  HostMouse next{seen ? state[0] : mouseDriver.x, seen ? state[1] : mouseDriver.y, state[2]};
  next.key = static_cast<HostKey>(state[3]);
  next.down = state[4] != 0;
  return next;
}

void HostPlacePointer(int x, int y) { web_place_pointer(x, y); }

// The driver's pointer follows the mouse by itself, also while the game waits; the button
// changes stay queued for the polls after.
void HostDelay(int ms) {
  double end = emscripten_get_now() + ms;
  for (;;) {
    int at[2] = {0, 0};
    if (web_pointer(at)) MouseFollow(at[0], at[1]);
    PresentIfDue();
    int left = static_cast<int>(std::ceil(end - emscripten_get_now()));
    if (left <= 0) return;
    web_wait_input(left);
  }
}
