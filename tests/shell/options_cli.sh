#!/bin/bash
# The window game's options answer without opening a window: usage and version on stdout with
# exit 0, a bad option's reason and the usage on stderr with exit 2; with standard output on a
# full disk, one line on stderr says so and an exit of 0 becomes 120.
# Usage: options_cli.sh PATH-OF-PARVENNA
set -u
game=${1:?usage: options_cli.sh PATH-OF-PARVENNA}
failed=0
errFile=$(mktemp)
folder=$(mktemp -d)
trap 'rm -rf "$errFile" "$folder"' EXIT
check() {  # expected-code stream pattern args...
  local code=$1 stream=$2 pattern=$3
  shift 3
  local out err got
  out=$(DISPLAY= "$game" "$@" 2>"$errFile")
  got=$?
  err=$(cat "$errFile")
  local text=$out
  [ "$stream" = err ] && text=$err
  if [ "$got" -ne "$code" ] || ! grep -q -- "$pattern" <<<"$text"; then
    echo "FAIL: parvenna $*: exit $got, stdout '$out', stderr '$err'"
    failed=1
  fi
}
check 0 out '^usage: parvenna' --help
check 0 out '^parvenna [0-9]' --version
check 2 err '^parvenna: unknown option: --bogus' --bogus
check 2 err '^usage: parvenna' --bogus
check 2 err 'deal number' --deal x

# In $folder, whose PARVENNA.SAV holds a word: its report is lost too, and its code stays.
printf 'x 2 0\r\n' >"$folder/PARVENNA.SAV"
lost() {  # expected-code args...
  local code=$1 got err
  shift
  (cd "$folder" && DISPLAY= WAYLAND_DISPLAY= SDL_AUDIODRIVER=dummy "$game" "$@" >/dev/full 2>"$errFile")
  got=$?
  err=$(cat "$errFile")
  if [ "$got" -ne "$code" ] ||
    [ "$err" != "parvenna: cannot write standard output: No space left on device" ]; then
    echo "FAIL: parvenna $* >/dev/full: exit $got, stderr '$err'"
    failed=1
  fi
}
lost 120 --help
lost 120 --version
lost 106
exit $failed
