#!/bin/sh
# Fuzzes the layout loader with libFuzzer for a bounded time (ZENTROVE_FUZZ_SECONDS, 20 by
# default). Usage: run_layout_fuzz.sh [BUILD_DIR]. libFuzzer comes with clang; where clang
# or its fuzzing runtime is missing, this says so and passes, except on CI (CI=true), where
# scripts/install-deps has installed them and a missing one fails.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${1:-$source_dir/build-fuzz}
seconds=${ZENTROVE_FUZZ_SECONDS:-20}

skip() {
    if [ "${CI:-}" = "true" ]; then
        echo "layout fuzzing failed: $1"
        exit 1
    fi
    echo "layout fuzzing skipped: $1"
    exit 0
}

if ! command -v clang++ >/dev/null 2>&1; then
    skip "clang++ is not installed"
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    skip "clang++ has no libFuzzer runtime"
fi

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target layout_fuzz

# New inputs go to the first folder; the seeds and the shipped layouts are only read.
# Undefined behaviour stops the run like a crash does.
mkdir -p "$build_dir/corpus"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 exec "$build_dir/layout_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$here/layout.dict" -artifact_prefix="$build_dir/" \
    "$build_dir/corpus" "$here/seeds" "$source_dir/assets/layouts"
