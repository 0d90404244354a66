#!/bin/bash
# The Debian package as a player gets it: built by CPack, installed by dpkg into a fresh root,
# its files and its desktop entry, metainfo and manual page checked, and the installed game run
# under Xvfb from a folder without PARVENNA.SAV: a Save on the settings page writes
# ~/.config/parvenna/PARVENNA.SAV and the next start reads it.
# Usage: install_test.sh BUILD_DIR WITH_SOLVER(0|1). Exit 77 (skipped) where a tool is missing.
set -u

build=${1:?usage: install_test.sh BUILD_DIR WITH_SOLVER}
withSolver=${2:?usage: install_test.sh BUILD_DIR WITH_SOLVER}
appId=io.github.parvenna.Parvenna

. "$(dirname "$0")/../support/x_session.sh"

needCommands cpack dpkg dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli man Xvfb \
  xdotool import convert timeout

makePackage() {
  (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -n5 "$work/cpack.log")"
  deb=$(echo "$work"/package/parvenna_*.deb)
  [ -f "$deb" ] || fail "cpack made no parvenna_*.deb"
  echo "ok: built $(basename "$deb")"
}

# A root with an empty package database of its own; the libraries the game needs are this
# machine's, so dpkg is told not to look for them there, and a container's dpkg settings that
# leave out manual pages and documents do not apply.
installPackage() {
  root=$work/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  PATH=$PATH:/usr/sbin:/sbin dpkg --root="$root" --log=/dev/null --force-not-root \
    --force-depends --path-include="/*" -i "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg -i: $(tail -n5 "$work/dpkg.log")"
  echo "ok: installed into a fresh root"
}

expectedFiles() {
  local size
  echo /usr/bin/parvenna
  echo /usr/bin/parvenna-script
  [ "$withSolver" = 1 ] && echo /usr/bin/parvenna-solve
  echo /usr/share/applications/$appId.desktop
  echo /usr/share/doc/parvenna/NOTICE
  echo /usr/share/doc/parvenna/README.md
  echo /usr/share/doc/parvenna/copyright
  for size in 16 32 48 64 128 256; do
    echo /usr/share/icons/hicolor/${size}x$size/apps/$appId.png
  done
  echo /usr/share/man/man6/parvenna.6.gz
  echo /usr/share/metainfo/$appId.metainfo.xml
}

checkFiles() {
  local listed
  listed=$(dpkg --root="$root" -L parvenna | while read -r path; do
    [ -f "$root$path" ] && echo "$path"
  done | sort)
  [ "$listed" = "$(expectedFiles | sort)" ] ||
    fail "the package's files differ from the expected list:
$(diff <(expectedFiles | sort) <(echo "$listed"))"
  local size icon
  for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$appId.png
    [ "$(identify -format '%wx%h %[channels]' "$icon")" = "${size}x$size srgba" ] ||
      fail "$icon is not a ${size}x$size RGBA picture"
  done
  echo "ok: the package holds exactly the expected files"
}

# dpkg-shlibdeps found the libraries the programs link, and this machine has each of them.
checkDepends() {
  local depends name
  depends=$(dpkg-deb -f "$deb" Depends)
  for name in libc6 libsdl2-2.0-0 zlib1g libstdc++6; do
    [[ ", $depends" == *", $name "* ]] || fail "Depends lacks $name: $depends"
  done
  for name in $(echo "$depends" | tr ',' '\n' | sed 's/[ (].*//;s/^ *//'); do
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
      fail "Depends names $name, which this machine does not have"
  done
  echo "ok: Depends: $depends"
}

checkMetadata() {
  local entry=$root/usr/share/applications/$appId.desktop
  local metainfo=$root/usr/share/metainfo/$appId.metainfo.xml
  local manual=$root/usr/share/man/man6/parvenna.6.gz
  desktop-file-validate "$entry" >"$work/validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/validate.log")"
  grep -qx 'Exec=parvenna' "$entry" && grep -qx "Icon=$appId" "$entry" &&
    grep -qx 'Categories=Game;CardGame;' "$entry" || fail "the desktop entry does not start the game"
  appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/validate.log")"
  local version release
  version=$("$root/usr/bin/parvenna" --version | awk '{print $2}')
  release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
  [ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the game's $version"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$work/manual.txt" 2>"$work/manual.err" ||
    fail "man -l failed: $(cat "$work/manual.err")"
  [ ! -s "$work/manual.err" ] || fail "man -l warns: $(cat "$work/manual.err")"
  grep -q "Parvenna $version" "$work/manual.txt" || fail "the manual page is not of Parvenna $version"
  local option
  for option in $("$root/usr/bin/parvenna" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -q -- "$option" "$work/manual.txt" || fail "the manual page does not describe $option"
  done
  echo "ok: desktop entry, metainfo and manual page validate; the manual names every option"
}

# The installed game as its menu entry starts it, from a folder without PARVENNA.SAV, HOME a
# fresh folder.
startGame() {
  local command
  command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$appId.desktop")
  (cd "$work/play" && exec env -u XDG_CONFIG_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy \
    PATH="$root/usr/bin:$PATH" $command >"$work/out" 2>"$work/err") &
  gamePid=$!
  within 200 findWindow || fail "no window of the game appeared"
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
  sleep 1
}

# Picture position ($1, $2) in the window, which the picture fills at its default size.
windowPoint() { echo "$(((2 * $1 + 1) * WIDTH / 1280)) $(((2 * $2 + 1) * HEIGHT / 700))"; }

clickPicture() {
  timeout 10 xdotool mousemove --window "$window" $(windowPoint "$1" "$2") click 1
  sleep 0.5
}

# The colour shown at picture position ($1, $2).
shownColour() {
  timeout 10 import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  read -r x y < <(windowPoint "$1" "$2")
  convert "$work/shot.png" -format "%[hex:p{$x,$y}]" info:
}

exitGame() {
  clickPicture 620 344
  within 100 gameEnded || fail "the game did not end after a click on EXIT"
  wait "$gamePid"
  local code=$?
  gamePid=
  [ "$code" -eq 0 ] || fail "exit code $code after EXIT, expected 0"
}

# A table point of the board: black by default, EGA blue (palette value 1) once saved so.
tableX=420
tableY=300
black=000000
blue=0000AA

saveAndRead() {
  local saved=$work/home/.config/parvenna/PARVENNA.SAV
  mkdir "$work/play" "$work/home"
  startX
  startGame
  [ "$(shownColour $tableX $tableY)" = $black ] || fail "a fresh start does not show the black table"
  clickPicture 490 344 # RULES
  clickPicture 115 140 # the blue swatch
  clickPicture 480 344 # Save
  clickPicture 600 344 # Continue
  exitGame
  [ "$(cat -v "$saved" 2>/dev/null)" = '1 2 0^M' ] ||
    fail "Save wrote '$(cat -v "$saved" 2>/dev/null)' to $saved, expected '1 2 0^M'"
  [ ! -e "$work/play/PARVENNA.SAV" ] || fail "Save wrote PARVENNA.SAV into the working folder"
  echo "ok: Save wrote ~/.config/parvenna/PARVENNA.SAV"
  startGame
  within 30 test "$(shownColour $tableX $tableY)" = $blue ||
    fail "the next start shows the table as $(shownColour $tableX $tableY), not the saved blue"
  exitGame
  echo "ok: the next start reads it: the table is blue"
}

makePackage
installPackage
checkFiles
checkDepends
checkMetadata
saveAndRead
