#!/bin/sh
# Stops each creation command (--criar-base, --criar-demo) with kill -9 at
# random moments, TRIALS times each. After every stop the database file is
# either absent or a complete company database; the next run replaces
# whatever else was left and ends with a complete database.
# Usage: kill_creation.sh TARVELUNE_EXECUTABLE [TRIALS]
set -eu
BIN=$1
TRIALS=${2:-20}
WORK=$(mktemp -d /tmp/tarvelune-kill.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
printf 'senha-de-teste\n' >"$WORK/senha"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
random_below() { echo $(($(od -An -N4 -tu4 /dev/urandom) % ($1 + 1))); }
fail() { echo "FALHOU: $*" >&2; exit 1; }

# "complete" when the file is a company database at version 68 holding the
# parties of a run that finished.
state_of() {
  [ -e "$1" ] || { echo absent; return; }
  versao=$(sqlite3 -readonly "$1" "SELECT Versao FROM Configuracao" 2>/dev/null || true)
  pessoas=$(sqlite3 -readonly "$1" "SELECT COUNT(*) FROM Pessoa" 2>/dev/null || true)
  if [ "$versao" = 68 ] && [ "$pessoas" = "$2" ]; then echo complete; else echo "broken(versao=$versao pessoas=$pessoas)"; fi
}

run_command() { # folder -> runs the command to its end
  case $COMMAND in
    base) "$BIN" --criar-base "$1" --empresa "Empresa Teste" --usuario admin --senha-arquivo "$WORK/senha" ;;
    demo) "$BIN" --criar-demo "$1" ;;
  esac
}

# Starts the command in the background; $! is the program itself (not a
# subshell), so that kill -9 stops the program.
start_command() {
  case $COMMAND in
    base) "$BIN" --criar-base "$1" --empresa "Empresa Teste" --usuario admin --senha-arquivo "$WORK/senha" \
            >/dev/null 2>&1 & ;;
    demo) "$BIN" --criar-demo "$1" >/dev/null 2>&1 & ;;
  esac
}

for COMMAND in base demo; do
  ref="$WORK/ref-$COMMAND"
  start=$(now_ms)
  run_command "$ref" >/dev/null 2>&1 || fail "$COMMAND: the reference run failed"
  duration=$(($(now_ms) - start))
  parties=$(sqlite3 -readonly "$ref/Tarvelune.db" "SELECT COUNT(*) FROM Pessoa")
  folder="$WORK/$COMMAND"
  trial=1
  while [ "$trial" -le "$TRIALS" ]; do
    delay=$(random_below $((duration + duration / 5)))
    start_command "$folder"
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    ! kill -0 "$pid" 2>/dev/null || fail "$COMMAND: the program outlived kill -9"
    state=$(state_of "$folder/Tarvelune.db" "$parties")
    case $state in
      absent) ;;
      complete)
        # A complete database is never touched by a later run.
        before=$(md5sum <"$folder/Tarvelune.db")
        if run_command "$folder" >/dev/null 2>&1; then fail "$COMMAND: a second run over a complete database succeeded"; fi
        [ "$(md5sum <"$folder/Tarvelune.db")" = "$before" ] || fail "$COMMAND: a complete database was changed"
        rm -rf "$folder" ;;
      *) fail "$COMMAND trial $trial (killed after ${delay} ms): $state" ;;
    esac
    echo "$COMMAND trial $trial: killed after ${delay} of ${duration} ms: $state"
    trial=$((trial + 1))
  done
  # A stop between making the lock file and writing its owner leaves it
  # empty; it must not keep the next run out.
  mkdir -p "$folder"
  : >"$folder/Tarvelune.db.trava"
  # Whatever the last stop left is replaced by a run that ends.
  run_command "$folder" >/dev/null 2>&1 || fail "$COMMAND: the run after the stops failed"
  [ "$(state_of "$folder/Tarvelune.db" "$parties")" = complete ] || fail "$COMMAND: not complete after the last run"
  [ ! -e "$folder/Tarvelune.db.criando" ] || fail "$COMMAND: the temporary file was left behind"
  [ -s "$folder/Zelvarin.ocx" ] || fail "$COMMAND: no configuration file"
done
echo "ok"
