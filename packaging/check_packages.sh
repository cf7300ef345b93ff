#!/usr/bin/env bash
# Makes the Debian packages from a build folder and checks them as a user would meet them:
# the desktop entry, the AppStream metadata and the packages pass their validators; the
# packages unpacked into a clean folder run from there with a fresh home folder: the game
# headless through its driver (first frame and a screenshot) and the server (/healthz).
#
#   packaging/check_packages.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

if ! (cd "$build" && rm -f ./*.deb && cpack -G DEB >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  exit 1
fi
debs=("$build"/zentrove_*.deb "$build"/zentrove-rankings_*.deb)

desktop-file-validate "$(dirname "$0")/org.zentrove.Zentrove.desktop"
appstreamcli validate --no-net "$build/packaging/org.zentrove.Zentrove.metainfo.xml"
# The fonts are cut-down copies of Debian's, which lintian takes for the same files.
lintian --fail-on error --suppress-tags duplicate-font-file "${debs[@]}"

root="$work/root"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME

shot="$work/first.png"
replies=$(printf '%s\n' '{"cmd":"start"}' '{"cmd":"screen"}' "{\"cmd\":\"screenshot\",\"file\":\"$shot\"}" '{"cmd":"quit"}' |
  "$root/usr/bin/zentrove-driver")
if grep -q '"ok":false' <<<"$replies" || ! grep -q '"PreLoad"' <<<"$replies"; then
  echo "the installed driver did not open the first screen: $replies" >&2
  exit 1
fi
[ -s "$shot" ] || { echo "the installed driver made no screenshot" >&2; exit 1; }
[ -f "$HOME/.local/share/zentrove/prefs.db" ] || { echo "the installed game kept no preferences in the home folder" >&2; exit 1; }

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/usr/bin/zentrove-rankings" serve --listen "127.0.0.1:$port" --database "$work/rankings.db" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  status=$(python3 -c 'import sys, urllib.request
try: print(urllib.request.urlopen(sys.argv[1], timeout=1).status)
except Exception: print(0)' "http://127.0.0.1:$port/healthz")
  [ "$status" = 200 ] && break
  sleep 0.1
done
if [ "$status" != 200 ]; then
  echo "the installed server did not answer /healthz:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
echo "packages: checked $(basename -a "${debs[@]}" | tr '\n' ' ')"
