#!/usr/bin/env bash
# Runs the server suite's PostgreSQL half against a throw-away cluster, then removes it.
# Skips (exit 0) when the PostgreSQL server binaries are not installed, except on CI
# (CI=true), where scripts/install-deps has installed them and a missing one fails.
set -euo pipefail
suite="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if ! "$here/pg_cluster.sh" bindir >/dev/null; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: PostgreSQL server binaries not found (Debian package postgresql); on CI they must be there"
    exit 1
  fi
  echo "SKIPPED: PostgreSQL server binaries not found (Debian package postgresql); PostgreSQL suite not run"
  exit 0
fi

dir=$(mktemp -d -t zentrove-pg.XXXXXX)
trap 'bash "$here/pg_cluster.sh" stop "$dir"' EXIT
url=$(bash "$here/pg_cluster.sh" start "$dir")
echo "throw-away PostgreSQL cluster at $dir"
ZENTROVE_PG_URL="$url" "$suite" --gtest_filter='*/Postgres'
