#!/usr/bin/env bash
# Measures zentrove-rankings with wrk on loopback: the game's difficulty-1 page GET and
# the result POST, on SQLite and on a throw-away PostgreSQL cluster. The server is pinned
# to two cores, wrk to others. Writes results.md beside this script.
#   bench/server/run.sh [path/to/zentrove-rankings]
# Environment: DURATION (20s), CONNECTIONS (64), WRK_THREADS (4), SERVER_CPUS (0,1),
# WRK_CPUS (2-5), STORAGES ("sqlite postgres").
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
wrk_cpus="${WRK_CPUS:-2-5}"
storages="${STORAGES:-sqlite postgres}"
port=18787
page_query='transform=1&order[]=Score&order[]=Time&page=1,10&filter=Dificulty,eq,1&filter=ratio,nis'

work="$(mktemp -d /tmp/zentrove-bench.XXXXXX)"
# The PostgreSQL cluster inside runs as its own user when this runs as root.
chmod 0755 "$work"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -d "$work/pg" ] && bash "$root/server/tests/pg_cluster.sh" stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT

start_server() {
  taskset -c "$server_cpus" "$bin" serve --listen "127.0.0.1:$port" --database "$1" \
    --read-rate 0 --write-rate 0 >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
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

# Forty players per difficulty, so the page query sorts and cuts a real list.
seed() {
  for d in 1 2 3; do
    for i in $(seq 40); do
      curl -fs -o /dev/null -d "user=Seed$i&institute=Escola&country=Brasil&Score=$((60 + i))&Time=9000&Dificulty=$d&ratio=20%2F2$((i % 10))" \
        "http://127.0.0.1:$port/api.php/Fusewick"
    done
  done
}

# "requests/s p99 non-2xx" from a wrk report
summarize() {
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$1")
  p99=$(awk '$1 == "99%" {print $2}' "$1")
  errors=$(awk '/Non-2xx or 3xx responses:/ {print $5}' "$1")
  echo "$rps $p99 ${errors:-0}"
}

peak_memory() { awk '/^VmHWM:/ {print $2 " " $3}' "/proc/$server_pid/status"; }

results=()
for storage in $storages; do
  case "$storage" in
    sqlite) database="$work/bench.db" ;;
    postgres)
      if ! bash "$root/server/tests/pg_cluster.sh" bindir >/dev/null; then echo "no PostgreSQL; skipping it"; continue; fi
      database="$(bash "$root/server/tests/pg_cluster.sh" start "$work/pg")" ;;
    *) echo "unknown storage $storage"; exit 1 ;;
  esac
  start_server "$database"
  seed
  echo "== $storage: GET page, $connections connections, $duration"
  get_cmd=(taskset -c "$wrk_cpus" wrk -t"$wrk_threads" -c"$connections" -d"$duration" --latency
           "http://127.0.0.1:$port/api.php/Fusewick?$page_query")
  "${get_cmd[@]}" | tee "$work/get.txt"
  echo "== $storage: POST, $connections connections, $duration"
  post_cmd=(taskset -c "$wrk_cpus" wrk -t"$wrk_threads" -c"$connections" -d"$duration" --latency
            -s "$here/post.lua" "http://127.0.0.1:$port/api.php/Fusewick")
  "${post_cmd[@]}" | tee "$work/post.txt"
  memory="$(peak_memory)"
  stored="$(curl -fs "http://127.0.0.1:$port/api.php/Fusewick?page=1,1" | sed -E 's/.*"total":([0-9]+).*/\1/')"
  stop_server
  read -r get_rps get_p99 get_err <<<"$(summarize "$work/get.txt")"
  read -r post_rps post_p99 post_err <<<"$(summarize "$work/post.txt")"
  results+=("| $storage | page GET | $get_rps | $get_p99 | $get_err | $memory | |")
  results+=("| $storage | POST | $post_rps | $post_p99 | $post_err | $memory | $stored records stored |")
done

{
  echo "# zentrove-rankings on loopback"
  echo
  echo "$(date -u +%Y-%m-%d), $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')),"
  echo "server pinned to CPUs $server_cpus, wrk ($wrk_threads threads) to CPUs $wrk_cpus,"
  echo "$connections connections, $duration per run. Durable writes: SQLite WAL with synchronous=FULL,"
  echo "PostgreSQL with synchronous_commit=on and fsync=on."
  echo
  echo "| storage | request | requests/s | p99 latency | non-2xx | server peak memory (VmHWM) | note |"
  echo "|---|---|---|---|---|---|---|"
  printf '%s\n' "${results[@]}"
  echo
  echo "Commands (wrk 4.1):"
  echo
  echo '```'
  echo "taskset -c $server_cpus zentrove-rankings serve --listen 127.0.0.1:$port --database DB --read-rate 0 --write-rate 0"
  echo "taskset -c $wrk_cpus wrk -t$wrk_threads -c$connections -d$duration --latency 'http://127.0.0.1:$port/api.php/Fusewick?$page_query'"
  echo "taskset -c $wrk_cpus wrk -t$wrk_threads -c$connections -d$duration --latency -s bench/server/post.lua http://127.0.0.1:$port/api.php/Fusewick"
  echo '```'
} >"$here/results.md"
cat "$here/results.md"
