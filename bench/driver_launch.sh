#!/usr/bin/env bash
# The driver as a process: exec, the first screen and its first frame, the home screen, quit;
# the median wall time of RUNS runs.
#   bench/driver_launch.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: bench/driver_launch.sh BUILD_DIR [RUNS]}
runs=${2:-21}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
commands='{"cmd":"start"}
{"cmd":"load","screen":"Start"}
{"cmd":"quit"}'
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/app/zentrove-driver" --assets "$build/assets" --data "$data" <<<"$commands" >/dev/null
  echo $(( ($(date +%s%N) - start) / 1000000 ))
done | sort -n | awk '{t[NR] = $1} END {printf "driver launch to first frame and quit: %d ms (median of %d)\n", t[int((NR + 1) / 2)], NR}'
