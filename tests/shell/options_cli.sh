#!/bin/bash
# The window game's options answer without opening a window: usage and version on stdout with
# exit 0, a bad option's reason and the usage on stderr with exit 2.
# Usage: options_cli.sh PATH-OF-PARVENNA
set -u
game=${1:?usage: options_cli.sh PATH-OF-PARVENNA}
failed=0
errFile=$(mktemp)
trap 'rm -f "$errFile"' EXIT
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
exit $failed
