# Copies the source tree a maintainer would package: its tracked and new files, nothing that git
# ignores; outside a git checkout (an unpacked source package) everything but the build folders,
# quilt's .pc and the browser test's driver, which scripts/setup.sh installs into the tree.
# Sourced by build.sh, version_test.sh and scripts/orig_tarball.sh.
copyTree() { # ROOT DESTINATION
  # The top of a git checkout; a copy inside another checkout's build folder is no checkout.
  if [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ]; then
    git -C "$1" ls-files -z --cached --others --exclude-standard |
      tar -C "$1" --null -T - --ignore-failed-read --warning=no-failed-read -cf -
  else
    tar -C "$1" --exclude=./build --exclude='./obj-*' --exclude=./.pc --exclude=./tests/web/node_modules -cf - .
  fi | tar -C "$2" -xf -
}
