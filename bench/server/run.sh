#!/usr/bin/env bash
# Measures zentrove-rankings with wrk on loopback, the server pinned to two cores and the
# load generators on others. The loads, each on a fresh database:
#   fixed     the game's difficulty-1 page GET
#   distinct  2,000 distinct page queries (pages x difficulties x page sizes) on 10,000 records,
#             all of whose replies the cache keeps
#   miss      15,426 distinct page queries on 100,000 records, more replies than the cache
#             keeps, so every one is read from the database (miss.lua)
#   trickle   the fixed page GET while results arrive at 50 per second
#   post      POSTs, each a fresh result with its own Idempotency-Key, durable
#   held      the fixed page GET with 1,000 bodiless POST heads and 1,000 clients sending
#             their headers a byte a second held open all along
#   big       the fixed page GET on BIG_ROWS records (SQLite)
#   hostile   the same while one client sends 50 page queries a second (the default read
#             limit) that no kept count or index covers, each new, from an address of its own
#             (HOSTILE_ADDRESS), so that the victims' page GETs all come from other addresses
# With GROWTH_ROWS set, the growth run follows: the mixed load (three page GETs to one POST)
# while the table grows to that many rows, one line per segment with the rows reached,
# requests/s, p99 and the server's memory. Writes results.md beside this script (or RESULTS).
#   bench/server/run.sh [path/to/zentrove-rankings]
# Environment: DURATION (20s), CONNECTIONS (64), WRK_THREADS (4), SERVER_CPUS (0,1),
# WRK_CPUS (6-9), SIDE_CPUS (the side clients', WRK_CPUS), STORAGES ("sqlite postgres"),
# LOADS ("fixed distinct trickle post held miss"), PORT (18787), GROWTH_ROWS (0, none; 1000000
# for the whole run), SEGMENT (10s), GROWTH_STORAGE (sqlite), BIG_ROWS (400000), BIG_KEEP (a
# folder where the big table, once filled, is kept and taken from again: filling 6,000,000
# rows takes a minute), HOSTILE_RATE (50), HOSTILE_ADDRESS (127.0.0.2), RECORDS (the records
# each page load but big and hostile starts with; by default 120, 10,000 for distinct and
# 100,000 for miss), RESULTS (the file the table goes to).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin="${1:-}"
if [ -z "$bin" ]; then
  for candidate in "$root/build/server/zentrove-rankings" "$root/build-ci/server/zentrove-rankings"; do
    [ -x "$candidate" ] && bin="$candidate" && break
  done
fi
[ -x "$bin" ] || { echo "build zentrove-rankings first (cmake --preset default && cmake --build --preset default)"; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing (Debian package wrk)"; exit 1; }

duration="${DURATION:-20s}"
connections="${CONNECTIONS:-64}"
wrk_threads="${WRK_THREADS:-4}"
server_cpus="${SERVER_CPUS:-0,1}"
wrk_cpus="${WRK_CPUS:-6-9}"
side_cpus="${SIDE_CPUS:-$wrk_cpus}"
# An empty STORAGES or LOADS runs none of them (a growth run alone, say).
storages="${STORAGES-sqlite postgres}"
loads="${LOADS-fixed distinct trickle post held miss}"
records="${RECORDS:-}"
results_file="${RESULTS:-$here/results.md}"
growth_rows="${GROWTH_ROWS:-0}"
segment="${SEGMENT:-10s}"
growth_storage="${GROWTH_STORAGE:-sqlite}"
big_rows="${BIG_ROWS:-400000}"
big_keep="${BIG_KEEP:-}"
hostile_rate="${HOSTILE_RATE:-50}"
hostile_address="${HOSTILE_ADDRESS:-127.0.0.2}"
port="${PORT:-18787}"
page_query='transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,1&filter=ratio,nis'
# The held connections and wrk's need descriptors beyond the usual 1,024.
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

work="$(mktemp -d -t zentrove-bench.XXXXXX)"
# The PostgreSQL cluster inside runs as its own user when this runs as root.
chmod 0755 "$work"
server_pid=""
side_pid=""
cleanup() {
  [ -n "$side_pid" ] && kill "$side_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -d "$work/pg" ] && bash "$root/server/tests/pg_cluster.sh" stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT

database=""
database_for() {
  case "$1" in
    sqlite) rm -f "$work"/bench.db*; echo "$work/bench.db" ;;
    postgres)
      [ -d "$work/pg" ] && bash "$root/server/tests/pg_cluster.sh" stop "$work/pg" >/dev/null && rm -rf "$work/pg"
      bash "$root/server/tests/pg_cluster.sh" start "$work/pg" ;;
  esac
}

start_server() {
  # Something else answering on the port would be measured instead of this server.
  if curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1; then
    echo "port $port is taken by another server; stop it or set PORT"; return 1
  fi
  taskset -c "$server_cpus" "$bin" serve --listen "127.0.0.1:$port" --database "$1" \
    --read-rate 0 --write-rate 0 "${@:2}" >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    kill -0 "$server_pid" 2>/dev/null || break
    curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  cat "$work/server.log"; return 1
}

stop_server() {
  kill -TERM "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

start_side() {
  taskset -c "$side_cpus" python3 "$here/clients.py" "$@" >"$work/side.log" 2>&1 &
  side_pid=$!
}

stop_side() {
  kill "$side_pid" 2>/dev/null || true
  wait "$side_pid" 2>/dev/null || true
  side_pid=""
}

# COUNT results written straight into the server's database while it runs (as another
# process would), the same results clients.py posts: three boards, scores 60 to 149.
# PostgreSQL's statistics are brought up to date at once, as its autovacuum would soon.
seed() {
  local count="${records:-$1}"
  local rows="'Seed' || i, 'Escola Azul', 'Brasil', 60 + i % 90, 9000, i % 3 + 1, '20/22', 0"
  local columns='"user", institute, country, "Score", "Time", "Dificulty", ratio, received_at'
  case "$database" in
    postgresql:*)
      taskset -c "$wrk_cpus" psql -q -v ON_ERROR_STOP=1 "$database" \
        -c "INSERT INTO \"Ranking\" ($columns) SELECT $rows FROM generate_series(0, $count - 1) AS i" \
        -c 'ANALYZE "Ranking"' ;;
    *)
      taskset -c "$wrk_cpus" sqlite3 "$database" ".timeout 10000" \
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < $count)
         INSERT INTO \"Ranking\" ($columns) SELECT $rows FROM n" ;;
  esac
}

run_wrk() {
  local length="$1" url="$2" script="${3:-}"
  local cmd=(taskset -c "$wrk_cpus" wrk -t"$wrk_threads" -c"$connections" -d"$length" --latency)
  [ -n "$script" ] && cmd+=(-s "$here/$script")
  "${cmd[@]}" "$url"
}

# "requests/s p99 non-2xx" from a wrk report
summarize() {
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$1")
  p99=$(awk '$1 == "99%" {print $2}' "$1")
  errors=$(awk '/Non-2xx or 3xx responses:/ {print $5}' "$1")
  echo "$rps $p99 ${errors:-0}"
}

memory() { awk '/^VmRSS:/ {rss=$2} /^VmHWM:/ {hwm=$2} END {printf "%.1f MiB (peak %.1f MiB)", rss/1024, hwm/1024}' "/proc/$server_pid/status"; }

rows() { curl -fs "http://127.0.0.1:$port/api.php/Fusewick?page=1,1" | sed -E 's/.*"total":([0-9]+).*/\1/'; }

base="http://127.0.0.1:$port/api.php/Fusewick"
results=()
for storage in $storages; do
  if [ "$storage" = postgres ] && ! bash "$root/server/tests/pg_cluster.sh" bindir >/dev/null; then
    echo "no PostgreSQL; skipping it"; continue
  fi
  for load in $loads; do
    extra=()
    # The held clients all come from one address, as many clients behind one proxy would.
    [ "$load" = held ] && extra=(--header-timeout 600 --body-timeout 600 --connections-per-address 10000)
    if [ "$storage" != sqlite ] && { [ "$load" = big ] || [ "$load" = hostile ]; }; then continue; fi
    database="$(database_for "$storage")"
    kept="${big_keep:+$big_keep/rows-$big_rows.db}"
    if [ -n "$kept" ] && [ -f "$kept" ] && { [ "$load" = big ] || [ "$load" = hostile ]; }; then
      cp "$kept" "$database"
    fi
    start_server "$database" "${extra[@]}"
    case "$load" in
      fixed) seed 120; run_wrk "$duration" "$base?$page_query" | tee "$work/out.txt" ;;
      distinct) seed 10000; run_wrk "$duration" "$base" distinct.lua | tee "$work/out.txt" ;;
      miss)
        seed 100000
        run_wrk "$duration" "$base" miss.lua | tee "$work/out.txt" ;;
      trickle)
        seed 120; start_side trickle "$port" 50
        run_wrk "$duration" "$base?$page_query" | tee "$work/out.txt"
        stop_side ;;
      post) run_wrk "$duration" "$base" post.lua | tee "$work/out.txt" ;;
      held)
        seed 120; start_side hold "$port" 1000 1000
        for _ in $(seq 100); do grep -q holding "$work/side.log" 2>/dev/null && break; sleep 0.2; done
        run_wrk "$duration" "$base?$page_query" | tee "$work/out.txt"
        stop_side ;;
      big | hostile)
        if [ -z "$kept" ] || [ ! -f "$kept" ]; then
          taskset -c "$wrk_cpus" python3 "$here/clients.py" fill "$database" "$big_rows"
        fi
        [ "$load" = hostile ] && start_side hostile "$port" "$hostile_rate" "$hostile_address"
        run_wrk "$duration" "$base?$page_query" | tee "$work/out.txt"
        if [ "$load" = hostile ]; then stop_side; cat "$work/side.log"; fi ;;
      *) echo "unknown load $load"; exit 1 ;;
    esac
    used="$(memory)"
    stored="$(rows)"
    stop_server
    # The loads only read the big table: as the server left it, it is the next run's start.
    if [ -n "$kept" ] && [ ! -f "$kept" ] && { [ "$load" = big ] || [ "$load" = hostile ]; }; then
      cp "$database" "$kept.part" && mv "$kept.part" "$kept"
    fi
    read -r rps p99 errors <<<"$(summarize "$work/out.txt")"
    results+=("| $storage | $load | $rps | $p99 | $errors | $used | $stored |")
  done
done

growth=()
if [ "$growth_rows" -gt 0 ]; then
  database="$(database_for "$growth_storage")"
  start_server "$database"
  reached=0
  while [ "$reached" -lt "$growth_rows" ]; do
    GETS_PER_POST=3 run_wrk "$segment" "$base" post.lua >"$work/out.txt"
    reached="$(rows)"
    read -r rps p99 errors <<<"$(summarize "$work/out.txt")"
    line="| $reached | $rps | $p99 | $errors | $(memory) |"
    echo "$line"
    growth+=("$line")
  done
  stop_server
fi

{
  echo "# zentrove-rankings on loopback"
  echo
  echo "$(date -u +%Y-%m-%d), $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')),"
  echo "server pinned to CPUs $server_cpus, wrk to CPUs $wrk_cpus with $wrk_threads threads, side clients to CPUs $side_cpus,"
  echo "$connections connections, $duration per load. Durable writes: SQLite WAL with synchronous=FULL,"
  echo "PostgreSQL with synchronous_commit=on and fsync=on."
  echo
  echo "| storage | load | requests/s | p99 latency | non-2xx | server memory (VmRSS, peak VmHWM) | records at the end |"
  echo "|---|---|---|---|---|---|---|"
  printf '%s\n' "${results[@]}"
  if [ ${#growth[@]} -gt 0 ]; then
    echo
    echo "Growth run on $growth_storage: three page GETs to one POST (post.lua with GETS_PER_POST=3), $segment per line."
    echo
    echo "| records | requests/s | p99 latency | non-2xx | server memory (VmRSS, peak VmHWM) |"
    echo "|---|---|---|---|---|"
    printf '%s\n' "${growth[@]}"
  fi
} >"$results_file"
cat "$results_file"
