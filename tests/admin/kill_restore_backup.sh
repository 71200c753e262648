#!/bin/sh
# Stops --restaurar (and --backup) with kill -9 at random moments, TRIALS
# times each, on a database of some megabytes. After every stop the
# database's name shows a sound company database (the one from before or
# the copy); the next run ends its work and leaves no partial file behind.
# Usage: kill_restore_backup.sh TARVELUNE_EXECUTABLE [TRIALS]
set -eu
BIN=$1
TRIALS=${2:-15}
WORK=$(mktemp -d /tmp/tarvelune-kill-restore.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
random_below() { echo $(($(od -An -N4 -tu4 /dev/urandom) % ($1 + 1))); }
fail() { echo "FALHOU: $*" >&2; exit 1; }
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

# The count of brands of a sound company database, else "broken". Opened
# as the program opens it: a journal left by a stop is rolled back.
brands_of() {
  [ -e "$1" ] || { echo absent; return; }
  check=$(sqlite3 "$1" "PRAGMA quick_check" 2>/dev/null || true)
  versao=$(sqlite3 "$1" "SELECT Versao FROM Configuracao" 2>/dev/null || true)
  marcas=$(sqlite3 "$1" "SELECT COUNT(*) FROM Marca" 2>/dev/null || true)
  if [ "$check" = ok ] && [ "$versao" = 68 ]; then echo "$marcas"; else echo "broken($check/$versao)"; fi
}

add_brands() { # file first last
  sqlite3 "$1" "WITH RECURSIVE c(i) AS (SELECT $2 UNION ALL SELECT i + 1 FROM c WHERE i < $3)
    INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID)
    SELECT i, 'Marca de teste numero ' || i, 7 FROM c;"
}

no_partials() { # folder what
  left=$(find "$1" -name '.*parcial*' -o -name '*.restauracao' | head -n 5)
  [ -z "$left" ] || fail "$2: partial files left behind: $left"
}

printf 'senha-de-teste\n' >"$WORK/senha"
"$BIN" --criar-base "$WORK/base" --empresa "Empresa Teste" --usuario admin --senha-arquivo "$WORK/senha" >/dev/null
BASE="$WORK/base/Tarvelune.db"
CONFIG="$WORK/base/Zelvarin.ocx"
add_brands "$BASE" 1 150000
mkdir "$WORK/copias"
"$BIN" --backup "$WORK/copias" --config "$CONFIG" >/dev/null
COPY=$(ls "$WORK"/copias/Tarvelune*.db)
add_brands "$BASE" 150001 151000
cp "$BASE" "$WORK/pristine.db"
BEFORE=151000
AFTER=150000

# --restaurar: the database is the old one or the copy after every stop.
start=$(now_ms)
"$BIN" --restaurar "$COPY" --config "$CONFIG" >/dev/null || fail "restore: the reference run failed"
duration=$(($(now_ms) - start))
[ "$(brands_of "$BASE")" = $AFTER ] || fail "restore: the reference run did not put the copy in place"
trial=1
while [ "$trial" -le "$TRIALS" ]; do
  rm -f "$WORK"/base/Tarvelune*substitu*
  cp "$WORK/pristine.db" "$BASE"
  delay=$(random_below $((duration + duration / 5)))
  "$BIN" --restaurar "$COPY" --config "$CONFIG" >/dev/null 2>&1 &
  pid=$!
  sleep_ms "$delay"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  state=$(brands_of "$BASE")
  case $state in
    $BEFORE|$AFTER) ;;
    *) fail "restore trial $trial (killed after ${delay} ms): $state" ;;
  esac
  # The next run settles what was left and restores.
  "$BIN" --restaurar "$COPY" --config "$CONFIG" >/dev/null || fail "restore trial $trial: the next run failed"
  [ "$(brands_of "$BASE")" = $AFTER ] || fail "restore trial $trial: the copy is not in place after the next run"
  no_partials "$WORK/base" "restore trial $trial"
  echo "restore trial $trial: killed after ${delay} of ${duration} ms: $state brands"
  trial=$((trial + 1))
done

# --backup: the database is untouched, the folder holds complete copies only
# (and partial files), and the next backup leaves no partial file there.
cp "$WORK/pristine.db" "$BASE"
start=$(now_ms)
"$BIN" --backup "$WORK/copias" --config "$CONFIG" >/dev/null || fail "backup: the reference run failed"
duration=$(($(now_ms) - start))
trial=1
while [ "$trial" -le "$TRIALS" ]; do
  delay=$(random_below $((duration + duration / 5)))
  "$BIN" --backup "$WORK/copias" --config "$CONFIG" >/dev/null 2>&1 &
  pid=$!
  sleep_ms "$delay"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$(brands_of "$BASE")" = $BEFORE ] || fail "backup trial $trial: the database changed: $(brands_of "$BASE")"
  for copy in "$WORK"/copias/Tarvelune*.db; do
    [ "$(brands_of "$copy")" = $BEFORE ] || [ "$copy" = "$COPY" ] || fail "backup trial $trial: $copy: $(brands_of "$copy")"
  done
  "$BIN" --backup "$WORK/copias" --config "$CONFIG" >/dev/null || fail "backup trial $trial: the next run failed"
  no_partials "$WORK/copias" "backup trial $trial"
  echo "backup trial $trial: killed after ${delay} of ${duration} ms"
  trial=$((trial + 1))
done
echo "ok"
