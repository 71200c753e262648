#!/bin/sh
# Builds the Debian package from the build folder (cpack -G DEB, as
# scripts/package.sh does) and checks what it holds: the program, the desktop
# entry (desktop-file-validate), the icons, the manual page, the NF-e schemas and the declared
# dependencies. Usage: check_package.sh BUILD_FOLDER
set -eu
BUILD=$1
WORK=$(mktemp -d /tmp/tarvelune-pacote.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FALHOU: $*" >&2; exit 1; }

cd "$BUILD"
cpack -G DEB -B "$WORK/saida" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
DEB=$(ls "$WORK"/saida/tarvelune_*.deb)
echo "pacote: $(basename "$DEB")"

dpkg-deb -c "$DEB" | awk '{print $NF}' >"$WORK/conteudo"
for path in ./usr/bin/tarvelune ./usr/share/applications/tarvelune.desktop ./usr/share/man/man1/tarvelune.1.gz \
            ./usr/share/doc/tarvelune/copyright ./usr/share/doc/tarvelune/changelog.gz \
            ./usr/share/tarvelune/nfe/PL_010b_V1.30/nfe_v4.00.xsd ./usr/share/tarvelune/nfe/PL_010b_V1.30/leiauteNFe_v4.00.xsd \
            ./usr/share/tarvelune/nfe/municipios-ibge.json; do
  grep -qx "$path" "$WORK/conteudo" || fail "$path is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
  grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/tarvelune.png" "$WORK/conteudo" \
    || fail "no ${size}x${size} icon"
done

dpkg-deb -x "$DEB" "$WORK/raiz"
ROOT=$WORK/raiz
desktop-file-validate "$ROOT/usr/share/applications/tarvelune.desktop" || fail "desktop entry"
grep -qx 'Categories=Office;Finance;' "$ROOT/usr/share/applications/tarvelune.desktop" || fail "categories"
grep -qx 'Exec=tarvelune' "$ROOT/usr/share/applications/tarvelune.desktop" || fail "Exec"
grep -q '^Comment=.*vendas' "$ROOT/usr/share/applications/tarvelune.desktop" || fail "Portuguese comment"
file -b "$ROOT/usr/share/icons/hicolor/48x48/apps/tarvelune.png" | grep -q '48 x 48' || fail "48x48 icon size"

zcat "$ROOT/usr/share/man/man1/tarvelune.1.gz" >"$WORK/manual"
for option in criar\\\\-base criar\\\\-demo senha\\\\-arquivo version config empresa usuario backup restaurar espera; do
  grep -q -- "\\\\-\\\\-$option" "$WORK/manual" || fail "the manual page does not name --$option"
done
if command -v groff >/dev/null; then
  groff -k -man -Tutf8 -ww -z "$WORK/manual" 2>"$WORK/groff" || true
  [ ! -s "$WORK/groff" ] || { cat "$WORK/groff" >&2; fail "the manual page has warnings"; }
fi

# Every option the program knows is in the manual page.
"$ROOT/usr/bin/tarvelune" --help | sed -n 's/^ *\(-[a-z], \)\{0,1\}--\([a-z-]*\).*/\2/p' >"$WORK/opcoes"
[ -s "$WORK/opcoes" ] || fail "--help lists no option"
while read -r option; do
  pattern=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  grep -q -- "\\\\-\\\\-$pattern" "$WORK/manual" || fail "the manual page does not name --$option"
done <"$WORK/opcoes"
zcat "$ROOT/usr/share/doc/tarvelune/changelog.gz" | head -n 1 | grep -q '^tarvelune (1\.68) ' || fail "changelog"

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $DEPENDS"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6sql6-sqlite \
               libqt6sql6-psql libqt6sql6-odbc qt6-qpa-plugins libsodium23 libsqlite3-0 fonts-liberation \
               qt6-translations-l10n libxml2 libxmlsec1-openssl libssl3; do
  echo "$DEPENDS" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" || fail "Depends lacks $package"
done

echo "$DEPENDS" | tr ',' '\n' | sed 's/^ *//' | grep -q '^libzint' || fail "Depends lacks zint's package"

# The electronic note's libraries are loaded when a note is made, and
# libsodium when a password is checked, not at the start.
for binary in "$ROOT/usr/bin/tarvelune" $(find "$ROOT/usr/lib" -name 'libtarvelune_*.so' 2>/dev/null); do
  NEEDED=$(readelf -d "$binary" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
  for library in libxml2 libxmlsec1 libcrypto libzint libsodium; do
    if echo "$NEEDED" | grep -q "^$library"; then fail "$(basename "$binary") links $library"; fi
  done
done

# The packaged program runs and says which versions it is.
"$ROOT/usr/bin/tarvelune" --version | grep -q '^tarvelune 1\.68 ' || fail "--version"
echo ok
