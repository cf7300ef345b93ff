#!/bin/sh
# Runs one libFuzzer target for a fixed time: run_fuzzer.sh SECONDS FUZZER CORPUS [FLAGS...] -- [SEEDS...]
# New inputs go to CORPUS; the seed folders are only read. Undefined behaviour stops the run
# as a crash does.
set -eu
seconds=$1 fuzzer=$2 corpus=$3
shift 3
flags=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do flags="$flags $1"; shift; done
[ $# -gt 0 ] && shift
mkdir -p "$corpus"
cd "$(dirname "$corpus")"
# shellcheck disable=SC2086
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 exec "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$(dirname "$corpus")/" $flags "$corpus" "$@"
