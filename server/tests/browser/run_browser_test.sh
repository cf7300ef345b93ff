#!/usr/bin/env bash
# Runs the leaderboard page and class board tests in Debian's headless Chromium through Playwright.
# Skips (exit 0) when node or chromium is missing; never downloads a browser.
#   run_browser_test.sh PATH_TO_zentrove-rankings
set -euo pipefail
server_bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIPPED: node/npm not found; the leaderboard page browser test was not run"
  exit 0
fi
browser="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$browser" ]; then
  echo "SKIPPED: chromium not found (Debian package chromium); the leaderboard page browser test was not run"
  exit 0
fi

cd "$here"
if [ ! -f node_modules/playwright-core/package.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
ZENTROVE_RANKINGS_BIN="$server_bin" ZENTROVE_CHROMIUM="$browser" node --test leaderboard_page.test.mjs class_board.test.mjs
