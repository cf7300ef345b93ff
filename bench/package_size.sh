#!/usr/bin/env bash
# What the game ships: the stripped game executable and the packaged assets folder, by kind.
#   bench/package_size.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/package_size.sh BUILD_DIR}
assets=$build/assets

bytes() { find "$@" -type f -printf '%s\n' 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
mb() { awk -v b="$1" 'BEGIN {printf "%.2f MB", b / 1e6}'; }

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
strip -o "$stripped" "$build/app/zentrove"
total=$(find "$assets" -type f ! -path '*/CMakeFiles/*' ! -name '*.cmake' ! -name 'CTestTestfile.cmake' -printf '%s\n' |
        awk '{s += $1} END {print s + 0}')
echo "zentrove, stripped: $(mb "$(stat -c %s "$stripped")")"
echo "packaged assets:    $(mb "$total")"
echo "  pictures:         $(mb "$(bytes "$assets/pictures")") in $(find "$assets/pictures" -name '*.png' | wc -l) PNG files"
echo "  fonts:            $(mb "$(bytes "$assets/fonts")")"
echo "  question banks:   $(mb "$(bytes "$assets"/DataBase-Zentrove_*.db)")"
echo "  sounds:           $(mb "$(bytes "$assets/sounds")")"
echo "  layouts and texts: $(mb "$(( $(bytes "$assets/layouts") + $(bytes "$assets"/*.json) ))")"
