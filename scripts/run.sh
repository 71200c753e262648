#!/bin/sh
# Installs what is needed, builds and starts the program on the embedded
# database in ./data (creating the demo database the first time).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
DATA_DIR=${TARVELUNE_DATA:-$PWD/data}
mkdir -p "$DATA_DIR"
CONFIG="$DATA_DIR/Zelvarin.ocx"
exec ./build/src/app/tarvelune --config "$CONFIG"
