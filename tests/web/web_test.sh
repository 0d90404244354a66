#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only), takes its worker's files away
# (verdict_failure_test.mjs), plays it in headless Chromium beside the scripted runner
# (browser_test.mjs), then rebuilds its site in place on two static servers (update_test.mjs). Usage: web_test.sh PATH-OF-PARVENNA-SCRIPT (parvenna-solve beside it).
# Exit 77 (skipped) where emscripten or Node.js is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runner=$(realpath "${1:?usage: web_test.sh PATH-OF-PARVENNA-SCRIPT}")
# Debian's node, which scripts/setup.sh checks and installs the driver with, as a fresh machine
# has it, rather than another one earlier on PATH.
node=/usr/bin/node
for tool in emcc $node; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh test)"; exit 77; }
done
"$root/scripts/web.sh" --build-only
$node "$root/tests/web/verdict_failure_test.mjs" "$root/build/web/site"
$node "$root/tests/web/browser_test.mjs" "$root/build/web/site" "$runner"
exec $node "$root/tests/web/update_test.mjs" "$root/build/web"
