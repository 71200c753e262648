#!/bin/sh
# Installs what is needed, builds and starts the program on the embedded
# database in ./data (creating the demo database the first time).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
DATA_DIR=${TARVELUNE_DATA:-$PWD/data}
CONFIG="$DATA_DIR/Zelvarin.ocx"
if ! sqlite3 -readonly "$DATA_DIR/Tarvelune.db" "SELECT Versao FROM Configuracao" >/dev/null 2>&1; then
  # Writes the database, Zelvarin.ocx and prints the demo logins. What an
  # interrupted creation left is replaced; any other file is refused.
  ./build/src/app/tarvelune --criar-demo "$DATA_DIR"
fi
exec ./build/src/app/tarvelune --config "$CONFIG"
