/*
 * Plays one short tone if beepOn allows it, silencing the speaker before and after.
 */
#include "game/beep.h"

#include "game/records.h"
#include "pc/speaker.h"

void Beep() {
  if (!beepOn) return;
  NoSound();
  Sound(220);
  Delay(200);
  NoSound();
}
