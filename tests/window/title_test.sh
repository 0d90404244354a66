#!/bin/bash
# The window's title after a move that overtakes the search of the deal, with no input after it:
# under every third card deal 44's start takes the solver over a second, and the stock turned at
# once is lost, which tells the start's answer with no search. The title must say so by itself,
# as it does when a search answers.
# Usage: title_test.sh PATH-OF-PARVENNA. Exit 77 (skipped) where the X tools are missing.
set -u
game=${1:?usage: title_test.sh PATH-OF-PARVENNA}
. "$(dirname "$0")/xvfb.sh"
needTools

title() { timeout 10 xdotool getwindowname "$window"; }
standing() { [[ $(title) == "Parvenna — deal 44 — cannot be won" ]]; }

startX
startGame "16 2 1" --deal 44
pointer move 300 200
pointer move 465 50 click
within 300 standing || fail "with no input after the move the title stays '$(title)'"
echo "ok: after a move that overtook the deal's search the title reads '$(title)'"
