#include "hosts/web/input.h"

#include <emscripten.h>

#include <cmath>

#include "hosts/web/page.h"
#include "hosts/web/present.h"
#include "pc/mouse.h"
#include "pc/stops.h"

namespace {

// The page aims touches at the stops the pointer can reach, and its buttons under the picture
// press the row's; both see the table the program gave for the state it polls in.
void OfferStops() {
  const MouseStop* stops = nullptr;
  int count = GivenStops(stops);
  int flat[mostStops * 8];
  for (int i = 0; i < count; ++i) {
    const MouseStop& s = stops[i];
    bool reachable = s.x >= mouseDriver.xMin && s.x <= mouseDriver.xMax && s.y >= mouseDriver.yMin &&
                     s.y <= mouseDriver.yMax;
    int* at = flat + 8 * i;
    at[0] = s.x;
    at[1] = s.y;
    at[2] = s.left;
    at[3] = s.top;
    at[4] = s.right;
    at[5] = s.bottom;
    at[6] = (s.row ? 1 : 0) | (reachable ? 2 : 0);
    at[7] = s.drawnBottom;
  }
  web_stops(flat, count);
}

}  // namespace

// With nothing pending the wait has no deadline: the next input event, or the worker's answer,
// ends it, so a page at rest sets no timer.
HostMouse PageNextMouse() {
  PresentIfDue();
  OfferStops();
  if (!web_input_pending()) web_wait_input(-1);
  int state[5] = {0, 0, 0, 0, 0};
  bool seen = web_take_mouse(state) != 0;
  HostMouse next{seen ? state[0] : mouseDriver.x, seen ? state[1] : mouseDriver.y, state[2]};
  next.key = static_cast<HostKey>(state[3]);
  next.down = state[4] != 0;
  return next;
}

// The driver's pointer follows the mouse by itself, also while the game waits; the button
// changes stay queued for the polls after.
void PageDelay(int ms) {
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
