#!/usr/bin/env bash
# A throw-away PostgreSQL cluster in a folder, reached over a unix socket there.
#   pg_cluster.sh bindir        prints the folder of the server binaries, or fails
#   pg_cluster.sh start DIR     creates and starts a cluster in DIR, prints its address
#   pg_cluster.sh stop DIR      stops it and removes DIR
# As root the cluster runs as the postgres user (or a system user made for it), since
# PostgreSQL refuses to run as root.
set -euo pipefail

bindir() {
  local candidate
  for candidate in /usr/lib/postgresql/15/bin $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -rV); do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then echo "$candidate"; return 0; fi
  done
  return 1
}

owner() {
  if [ "$(id -u)" -ne 0 ]; then id -un; return; fi
  if ! id postgres >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin postgres
  fi
  echo postgres
}

as_owner() {
  local user="$1"; shift
  if [ "$(id -u)" -eq 0 ]; then runuser -u "$user" -- "$@"; else "$@"; fi
}

start() {
  local dir="$1" bin user
  bin=$(bindir)
  user=$(owner)
  mkdir -p "$dir/sock"
  chmod 0755 "$dir"
  chmod 0777 "$dir/sock"
  chown "$user" "$dir"
  as_owner "$user" "$bin/initdb" -D "$dir/data" -U zentrove -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; return 1; }
  as_owner "$user" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir/sock' -c fsync=on -c max_connections=200" \
    start >/dev/null || { cat "$dir/server.log" >&2; return 1; }
  echo "postgresql:///postgres?host=$dir/sock&user=zentrove"
}

stop() {
  local dir="$1" bin user
  if [ -d "$dir/data" ]; then
    bin=$(bindir)
    user=$(owner)
    as_owner "$user" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  bindir) bindir ;;
  start) start "$2" ;;
  stop) stop "$2" ;;
  *) echo "usage: $0 bindir | start DIR | stop DIR" >&2; exit 2 ;;
esac
