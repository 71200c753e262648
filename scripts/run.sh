#!/bin/sh
# Installs what is needed, builds and starts the program on the embedded
# database in ./data (creating the demo database the first time).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
DATA_DIR=${TARVELUNE_DATA:-$PWD/data}
CONFIG="$DATA_DIR/Zelvarin.ocx"
if [ ! -s "$DATA_DIR/Tarvelune.db" ]; then
  # Writes the database, Zelvarin.ocx and prints the demo logins.
  ./build/src/app/tarvelune --criar-demo "$DATA_DIR"
fi
exec ./build/src/app/tarvelune --config "$CONFIG"
