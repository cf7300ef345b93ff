#!/usr/bin/env bash
# Builds the two parser fuzzers with clang's libFuzzer and runs each for a fixed time
# (ZENTROVE_FUZZ_SECONDS, 20 by default). Skips (exit 0) when clang is not installed, except
# on CI (CI=true), where that fails.
#   run_fuzz.sh OUT_DIR
set -euo pipefail
out="$1"
seconds="${ZENTROVE_FUZZ_SECONDS:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"

if ! command -v clang++ >/dev/null; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: clang++ not found; on CI scripts/install-deps must have installed it"
    exit 1
  fi
  echo "SKIPPED: clang++ not found; the parser fuzzers were not run"
  exit 0
fi

mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -ffp-contract=off -I"$root")
api="$root/server/api"
common=("$api/url_decoding.cpp" "$api/columns.cpp" "$root/core/ranking_schema.cpp" "$root/core/sql/record.cpp"
        "$root/core/sql/table_sql.cpp")

build() {
  local name="$1"; shift
  clang++ "${flags[@]}" "$here/$name.cpp" "$@" "${common[@]}" -o "$out/$name"
}

build query_parser_fuzzer "$api/query_parser.cpp" "$root/server/storage/sql_builder.cpp" &
build form_parser_fuzzer "$api/form_parser.cpp" "$api/submission_validator.cpp" "$root/core/text/utf8.cpp" \
  "$api/json_writer.cpp" "$api/class_fields.cpp" "$root/core/class_code.cpp" "$api/csv_writer.cpp" "$api/utc_time.cpp" \
  "$root/server/page/class_board.cpp" "$root/server/page/class_texts.cpp" "$root/server/page/page_texts.cpp" \
  "$root/server/page/leaderboard_page.cpp" "$root/core/text/text_utils.cpp" &
wait

run() {
  local name="$1" seeds="$2"
  local work="$out/$name-corpus"
  mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s"
  (cd "$out" && "./$name" -max_total_time="$seconds" -max_len=8192 -timeout=5 -rss_limit_mb=1024 \
     -print_final_stats=1 "$work" "$here/corpus/$seeds" 2>"$out/$name.log") ||
    { tail -n 60 "$out/$name.log"; return 1; }
  grep -E "stat::number_of_executed_units" "$out/$name.log" || true
}

status=0
run query_parser_fuzzer query & q=$!
run form_parser_fuzzer form & f=$!
wait "$q" || status=1
wait "$f" || status=1
[ "$status" -eq 0 ] && echo "fuzzers found nothing"
exit "$status"
