#!/usr/bin/env bash
# Plays the browser build in Debian's headless Chromium through Playwright against the real
# leaderboard server. Never downloads a browser. Screenshots of the phone-sized screens go to
# ZENTROVE_SCREENSHOTS when it is set.
#   run_web_test.sh PATH_TO_zentrove-rankings PATH_TO_build-web/play
set -euo pipefail
server_bin="$1"
play="$2"
here="$(cd "$(dirname "$0")" && pwd)"
browser="$(command -v chromium || command -v chromium-browser)"

cd "$here"
if [ ! -f node_modules/playwright-core/package.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
ZENTROVE_RANKINGS_BIN="$server_bin" ZENTROVE_CHROMIUM="$browser" ZENTROVE_PLAY_FOLDER="$play" \
  node --test --test-concurrency=1 web_game.test.mjs
