# Copies the source tree a maintainer would package: its tracked and new files, nothing that git
# ignores; outside a git checkout (an unpacked source package) everything but the build folders.
# Sourced by build.sh and version_test.sh.
copyTree() { # ROOT DESTINATION
  if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$1" ls-files -z --cached --others --exclude-standard |
      tar -C "$1" --null -T - --ignore-failed-read --warning=no-failed-read -cf -
  else
    tar -C "$1" --exclude=./build --exclude='./obj-*' -cf - .
  fi | tar -C "$2" -xf -
}
