#!/usr/bin/env bash
# The web game's figures in headless Chromium (bytes of a first and a second visit, page load to
# the first frame, the quiz frame time, the wasm heap at a match's end), after scripts/build-web.
#   bench/web_page.sh [SOURCE_TREE]
set -euo pipefail
tree="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
test_dir="$tree/platform/backend/web/test"
if [ ! -f "$test_dir/node_modules/playwright-core/package.json" ]; then
  (cd "$test_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$test_dir"
ZENTROVE_RANKINGS_BIN="$tree/build-ci/server/zentrove-rankings" ZENTROVE_PLAY_FOLDER="$tree/build-web/play" \
  ZENTROVE_CHROMIUM="$(command -v chromium)" node web_bench.mjs
