#!/bin/sh
# Builds the program and its Debian package (cpack -G DEB) in a build folder
# of its own, build-pacote/, without the tests and the benchmarks: only the
# program and what the package holds (icons, manual page, changelog). The
# package file is left there and its name is printed.
# Install it with: apt install ./build-pacote/tarvelune_*.deb
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-pacote}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELUNE_TESTS=OFF -DTARVELUNE_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
cd "$BUILD_DIR"
rm -f tarvelune_*.deb
cpack -G DEB >/dev/null
ls "$PWD"/tarvelune_*.deb
