#!/bin/sh
# Builds the program and its Debian package (cpack -G DEB in the build
# folder). The package file is left in build/ and its name is printed.
# Install it with: apt install ./build/tarvelune_*.deb
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR"
rm -f tarvelune_*.deb
cpack -G DEB >/dev/null
ls "$PWD"/tarvelune_*.deb
