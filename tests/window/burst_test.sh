#!/bin/bash
# Input faster than the game loop in the real window: a burst of clicks on NEXT with no delay
# turns the stock once per click, the same as clicks one by one; a press, a carry and a release
# sent within one frame still drop the cards.
# Usage: burst_test.sh PATH-OF-PARVENNA. Exit 77 (skipped) where the X tools are missing.
set -u
game=${1:?usage: burst_test.sh PATH-OF-PARVENNA}
. "$(dirname "$0")/xvfb.sh"
needTools compare

# Deal 6 under rule 0, one card a turn: each of the first turns shows another waste card. The
# 8 of diamonds alone on column 1 goes on the black 9 on column 3.
deal=6
clicks=6  # within the few clicks the window keeps while the game is busy
next=(470 86)

replay() {
  pointer move 195 343 click move "${next[@]}"
  settledShot "$1" || fail "the picture did not settle after REPLAY"
}

startX
startGame "16 0 1" --deal "$deal"
pointer move "${next[@]}"
settledShot dealt || fail "the picture did not settle after the deal"

pointer clicks "$clicks"
settledShot burst || fail "the picture did not settle after the burst"
replay again
sameShots dealt again || fail "REPLAY did not bring back the deal"
for ((n = 0; n < clicks; ++n)); do
  pointer click
  sleep 0.3
done
settledShot oneByOne || fail "the picture did not settle after the single clicks"
sameShots dealt oneByOne && fail "$clicks clicks on NEXT did not turn the stock"
sameShots burst oneByOne || fail "a burst of $clicks clicks on NEXT turned the stock otherwise than $clicks single clicks"
echo "ok: a burst of $clicks clicks on NEXT turned the stock $clicks times"

replay fresh
tableAt 23 30 fresh && fail "column 1 is empty before the drag"
tableAt 133 80 fresh || fail "column 3 reaches lower than its three cards before the drag"
pointer move 23 30 down move 133 50 up move "${next[@]}"
settledShot dropped || fail "the picture did not settle after the drag"
tableAt 23 30 dropped || fail "a drag and release within one frame left column 1's card in place"
tableAt 133 80 dropped && fail "a drag and release within one frame did not lay the card on column 3"
echo "ok: a press, carry and release within one frame dropped the card"

pointer move 620 344 click
got=$(gameStatus)
[ "$got" = "exit 0" ] || fail "the game ended with $got"
