#!/bin/sh
# Starts or stops a private PostgreSQL server on loopback for the tests.
#   test-postgres.sh start DIR PORT   (prints nothing; the server runs in DIR)
#   test-postgres.sh stop DIR
set -eu
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
ACTION=$1
DIR=$2
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$ACTION" in
start)
  PORT=$3
  mkdir -p "$DIR"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DIR"
  as_owner "$PGBIN/initdb" -D "$DIR/data" -U postgres --auth=trust --encoding=UTF8 --locale=C.UTF-8 --locale-provider=icu --icu-locale=pt-BR >"$DIR/initdb.log" 2>&1
  as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -c port=$PORT -c unix_socket_directories=$DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start >/dev/null
  # citext in the template: every test database gets it.
  psql -h 127.0.0.1 -p "$PORT" -U postgres -d template1 -q -c "CREATE EXTENSION IF NOT EXISTS citext" >/dev/null
  ;;
stop)
  as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
  ;;
esac
