#!/bin/bash
# The Debian package as a maintainer checks it and a player gets it, from the build that
# build.sh left in OUT: lintian and blhc find nothing to refuse, dpkg installs it into a fresh
# root with exactly the expected files, one version and one date run through the programs, the
# manual pages and the metainfo, the validators pass, the installed game runs under Xvfb from a
# folder without PARVENNA.SAV (a Save writes ~/.config/parvenna/PARVENNA.SAV and the next start
# reads it), and the package's own tests pass, among them the installed tools playing a deal to
# the win.
# Usage: package_test.sh OUT PROJECT_VERSION. Exit 77 (skipped) where a tool is missing.
set -u

out=${1:?usage: package_test.sh OUT PROJECT_VERSION}
version=${2:?usage: package_test.sh OUT PROJECT_VERSION}
source=$(cd "$(dirname "$0")/../.." && pwd)
appId=io.github.parvenna.Parvenna

. "$source/tests/support/x_session.sh"

needCommands dpkg dpkg-deb dpkg-parsechangelog lintian blhc desktop-file-validate appstreamcli man \
  Xvfb xdotool import convert identify timeout

findPackage() {
  changes=$(echo "$out"/parvenna_*.changes)
  deb=$(echo "$out"/parvenna_*.deb)
  [ -f "$changes" ] && [ -f "$deb" ] || fail "no parvenna_*.changes and .deb in $out (package_build made them)"
}

# lintian -I --pedantic gives no hint at all; each one it is told to override comes with the
# reason, which lintian prints as a note just before it. Every hint it prints counts, so its own
# exit status is asked only whether it ran (shown overrides would count towards --fail-on).
checkLintian() {
  lintian -I --pedantic --show-overrides --fail-on none "$changes" >"$work/lintian.log" \
    2>"$work/lintian.err" || fail "lintian refuses the package:
$(cat "$work/lintian.log" "$work/lintian.err")"
  local unexplained
  unexplained=$(awk '/^N: / { noted = 1; next } /^O: / && !noted { print } { noted = 0 } !/^[NO]: /' \
    "$work/lintian.log")
  [ -z "$unexplained" ] || fail "lintian hints, or overrides without a reason:
$unexplained"
  grep -q '^O: ' "$work/lintian.log" || fail "lintian no longer reads debian/source/lintian-overrides"
  echo "ok: lintian gives no hint; each override says why"
}

# The flags dpkg-buildflags gives reach every compile and link line: bindnow, asked for by
# debian/rules; PIE is Debian's compiler's default (--debian). CMake prints every command
# (debhelper turns CMAKE_VERBOSE_MAKEFILE on); its progress lines, which in a parallel build
# stand far from their commands, are no commands.
checkHardening() {
  blhc --debian --bindnow --ignore-line '\s*\[[\d ]+%\] Building CXX object .+' "$out/build.log" \
    >"$work/blhc.log" 2>&1 ||
    fail "blhc finds hardening flags missing:
$(head -n 5 "$work/blhc.log")"
  echo "ok: blhc finds no hardening flag missing"
}

# Build-Depends are what scripts/setup.sh installs to build the game, less build-essential, and
# for the tests (<!nocheck>) some of what it installs to test it.
checkBuildDepends() {
  local wanted given tests testList
  wanted=$(sed -n 's/^play=(\(.*\))$/\1/p' "$source/scripts/setup.sh" | tr ' ' '\n' |
    grep -vx -e g++ -e make | sort)
  given=$(buildDepends | grep -v '<!nocheck>' | grep -v '^debhelper-compat ' | sort)
  [ -n "$wanted" ] && [ "$wanted" = "$given" ] || fail "Build-Depends differ from scripts/setup.sh's play list:
$(diff <(echo "$wanted") <(echo "$given"))"
  tests=$(buildDepends | sed -n 's/ <!nocheck>$//p')
  testList=$(sed -n '/^test=(/,/)$/p' "$source/scripts/setup.sh" | tr ' ()' '\n\n\n')
  [ -n "$tests" ] && [ -z "$(grep -vxF -f <(echo "$testList") <<<"$tests")" ] ||
    fail "the tests' Build-Depends are not all in scripts/setup.sh's test list: $tests"
  echo "ok: Build-Depends match scripts/setup.sh"
}

# Build-Depends, each without the architecture it is asked for in (hershey-fonts-data:native).
buildDepends() {
  sed -n 's/^Build-Depends: //p' "$out"/parvenna_*.dsc | tr ',' '\n' | sed 's/^ *//;s/ *$//;s/:native//' | grep .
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
  echo /usr/games/parvenna
  echo /usr/games/parvenna-script
  echo /usr/games/parvenna-solve
  echo /usr/share/applications/$appId.desktop
  echo /usr/share/doc/parvenna/NOTICE
  echo /usr/share/doc/parvenna/README.md
  echo /usr/share/doc/parvenna/changelog.Debian.gz
  echo /usr/share/doc/parvenna/copyright
  echo /usr/share/lintian/overrides/parvenna
  for size in 16 32 48 64 128 256 512; do
    echo /usr/share/icons/hicolor/${size}x$size/apps/$appId.png
  done
  echo /usr/share/man/man6/parvenna.6.gz
  echo /usr/share/man/man6/parvenna-script.6.gz
  echo /usr/share/man/man6/parvenna-solve.6.gz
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
  for size in 16 32 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$appId.png
    [ "$(identify -format '%wx%h %[channels]' "$icon")" = "${size}x$size srgba" ] ||
      fail "$icon is not a ${size}x$size RGBA picture"
  done
  grep -q '^License: MIT$' "$root/usr/share/doc/parvenna/copyright" ||
    fail "the copyright file does not put the project under MIT"
  echo "ok: the package holds exactly the expected files"
}

# The installed README is the player's: whatever it links, shows or sends to (a file beside it, a
# picture, a manual page) is in the package.
checkReadme() {
  local doc=$root/usr/share/doc/parvenna target dead=
  for target in $(grep -o -e '](\([^)]*\))' -e 'src="[^"]*"' "$doc/README.md" | sed 's/^](//;s/)$//;s/^src="//;s/"$//'); do
    [ -e "$doc/$target" ] || dead+=" $target"
  done
  for target in $(grep -o 'man 6 [a-z-]*' "$doc/README.md" | sed 's/^man 6 //'); do
    [ -f "$root/usr/share/man/man6/$target.6.gz" ] || dead+=" man:$target"
  done
  [ -z "$dead" ] || fail "the installed README points at what the package lacks:$dead"
  echo "ok: the installed README points only at what the package holds"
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

# The project's version (the upstream part of the package's), and debian/changelog's date as
# SOURCE_DATE_EPOCH gives it, in the package, the programs, the metainfo and every manual page.
checkVersion() {
  local date metainfo=$root/usr/share/metainfo/$appId.metainfo.xml
  date=$(date -u -d "@$(dpkg-parsechangelog -l "$source/debian/changelog" -STimestamp)" +%F)
  local packaged
  packaged=$(dpkg-deb -f "$deb" Version)
  [ "$(sed 's/^[0-9]*://;s/-[^-]*$//' <<<"$packaged")" = "$version" ] ||
    fail "the package is version $packaged, the project $version"
  [ "$("$root/usr/games/parvenna" --version)" = "parvenna $version" ] ||
    fail "parvenna --version says '$("$root/usr/games/parvenna" --version)', not 'parvenna $version'"
  grep -q "<release version=\"$version\" date=\"$date\"/>" "$metainfo" ||
    fail "the metainfo's release is not $version of $date: $(grep '<release ' "$metainfo")"
  local page
  for page in parvenna parvenna-script parvenna-solve; do
    zcat "$root/usr/share/man/man6/$page.6.gz" | head -n1 | grep -q " 6 $date \"Parvenna $version\" " ||
      fail "the manual page of $page is not of Parvenna $version and $date"
  done
  echo "ok: version $version of $date throughout"
}

checkEntries() {
  local entry=$root/usr/share/applications/$appId.desktop
  local metainfo=$root/usr/share/metainfo/$appId.metainfo.xml
  desktop-file-validate "$entry" >"$work/validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/validate.log")"
  grep -qx 'Exec=/usr/games/parvenna' "$entry" && grep -qx "Icon=$appId" "$entry" &&
    grep -qx 'Categories=Game;CardGame;' "$entry" || fail "the desktop entry does not start the game"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/validate.log" 2>&1 &&
    ! grep -q '^[EW]:' "$work/validate.log" || fail "appstreamcli validate: $(cat "$work/validate.log")"
  grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT licence"
  ! grep -q '://' "$metainfo" || fail "the metainfo names an address nobody gave: $(grep '://' "$metainfo")"
  echo "ok: desktop entry and metainfo validate; the metainfo names no address"
}

# Each page reads without a warning and describes every option its program knows.
checkManual() { # page options...
  local page=$1 option
  shift
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" \
    >"$work/manual.txt" 2>"$work/manual.err" || fail "man -l $page failed: $(cat "$work/manual.err")"
  [ ! -s "$work/manual.err" ] || fail "man -l $page warns: $(cat "$work/manual.err")"
  for option in "$@"; do
    grep -q -- "$option" "$work/manual.txt" || fail "the manual page of $page does not describe $option"
  done
}

checkManuals() {
  local games=$root/usr/games
  checkManual parvenna $("$games/parvenna" --help | grep -o -- '--[a-z]*' | sort -u)
  checkManual parvenna-solve $("$games/parvenna-solve" --help | grep -o -- '--[a-z]*' | sort -u)
  checkManual parvenna-script $("$games/parvenna-script" 2>&1 | grep -o -- '--[a-z-]*' | sort -u) \
    seed mouse state screen png 'EXIT STATUS' EXAMPLES
  echo "ok: the three manual pages read without warnings and name every option"
}

# The package's own tests (debian/tests) as autopkgtest runs them on a system with the package
# installed, here the fresh root: its programs first on PATH, its package database dpkg's. Each
# passes and writes nothing on standard error. Among them: the installed tools play a deal to the
# win.
runPackageTests() {
  local name
  for name in $(sed -n 's/^Tests: //p' "$source/debian/tests/control"); do
    mkdir "$work/test-$name"
    PATH="$root/usr/games:$PATH" DPKG_ADMINDIR="$root/var/lib/dpkg" AUTOPKGTEST_TMP="$work/test-$name" \
      sh "$source/debian/tests/$name" >"$work/test.out" 2>"$work/test.err" ||
      fail "debian/tests/$name exits $?: $(cat "$work/test.out" "$work/test.err")"
    [ ! -s "$work/test.err" ] || fail "debian/tests/$name writes on standard error: $(cat "$work/test.err")"
    echo "ok: debian/tests/$name passes: $(tail -n1 "$work/test.out")"
  done
}

# The installed game as its menu entry starts it, from a folder without PARVENNA.SAV, HOME a
# fresh folder.
startGame() {
  local command
  command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$appId.desktop")
  (cd "$work/play" && exec env -u XDG_CONFIG_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy \
    "$root$command" >"$work/out" 2>"$work/err") &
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

findPackage
checkLintian
checkHardening
checkBuildDepends
installPackage
checkFiles
checkReadme
checkDepends
checkVersion
checkEntries
checkManuals
runPackageTests
saveAndRead
