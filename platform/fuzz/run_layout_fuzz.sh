#!/bin/sh
# Fuzzes the layout loader with libFuzzer for a bounded time (ZENTROVE_FUZZ_SECONDS, 20 by
# default). Usage: run_layout_fuzz.sh [BUILD_DIR]. libFuzzer comes with clang; where clang
# or its fuzzing runtime is missing, this says so and passes, as the gcc build has none.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${1:-$source_dir/build-fuzz}
seconds=${ZENTROVE_FUZZ_SECONDS:-20}

if ! command -v clang++ >/dev/null 2>&1; then
    echo "layout fuzzing skipped: clang++ is not installed"
    exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    echo "layout fuzzing skipped: clang++ has no libFuzzer runtime"
    exit 0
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
