#!/usr/bin/env bash
# Runs the leaderboard page and class board tests in Debian's headless Chromium through Playwright.
# Never downloads a browser. Where node, npm or chromium is missing it says so and skips
# (exit 0), except on CI (CI=true), where scripts/install-deps has installed them and a
# missing one fails the test.
#   run_browser_test.sh PATH_TO_zentrove-rankings
set -euo pipefail
server_bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"

missing() {
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: $1 not found; on CI scripts/install-deps must have installed it"
    exit 1
  fi
  echo "SKIPPED: $1 not found; the leaderboard page browser test was not run"
  exit 0
}

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then missing "node/npm"; fi
browser="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$browser" ]; then missing "chromium (Debian package chromium)"; fi

cd "$here"
if [ ! -f node_modules/playwright-core/package.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
ZENTROVE_RANKINGS_BIN="$server_bin" ZENTROVE_CHROMIUM="$browser" node --test leaderboard_page.test.mjs class_board.test.mjs class_projector.test.mjs \
  teacher_page.test.mjs
