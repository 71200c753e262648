#!/bin/sh
# Installs every Debian package the project needs to build, run and test.
# Safe to run again: apt-get skips what is already installed.
set -eu
export DEBIAN_FRONTEND=noninteractive
PACKAGES="
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  qt6-translations-l10n
  libgl-dev libqt6opengl6-dev
  libsqlite3-dev sqlite3
  libsodium-dev
  libxml2-dev libxml2-utils libxmlsec1-dev libxmlsec1-openssl xmlsec1 libssl-dev openssl
  libzint-dev zbar-tools
  unixodbc unixodbc-dev odbcinst libsqliteodbc odbc-postgresql tdsodbc
  postgresql postgresql-contrib
  poppler-utils fonts-liberation fonts-dejavu-core
  dpkg-dev desktop-file-utils file qt6-qpa-plugins qt6-translations-l10n
  xvfb xauth
"
# The NF-e schemas are fetched with npm: Debian's, unless a Node.js with its
# own npm is already installed.
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs npm"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi
