#!/bin/sh
# Installs what is needed, builds, starts a private PostgreSQL server on
# loopback and runs the whole test suite on every engine. Extra arguments go to ctest.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
./scripts/install-deps.sh
./scripts/build.sh

PGDIR=$(mktemp -d /tmp/tarvelune-pg.XXXXXX)
PORT=${TARVELUNE_TEST_PG_PORT:-$((50000 + $$ % 10000))}
trap '"$ROOT/scripts/test-postgres.sh" stop "$PGDIR"' EXIT INT TERM
./scripts/test-postgres.sh start "$PGDIR" "$PORT"

export TARVELUNE_TEST_PG_HOST=127.0.0.1
export TARVELUNE_TEST_PG_PORT=$PORT
export TARVELUNE_TEST_PG_USER=postgres
# The ODBC data source "Tarvelune" on psqlODBC, pointing at the test server.
cat >"$PGDIR/odbc.ini" <<ODBC
[Tarvelune]
Driver = PostgreSQL Unicode
Servername = 127.0.0.1
Port = $PORT
Database = tarvelune_odbc
Username = postgres
ODBC
export ODBCINI="$PGDIR/odbc.ini"
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
