#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a
# package manager see: the programs and their files, the desktop entry, the
# AppStream metadata, the man pages, the installed command-line tool, and the
# Debian package built by CPack, which Debian's own checker (lintian) passes.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
id=de.kalvoran.Kalvoran
for f in bin/kalvoran bin/kalvoran-cli bin/kalvoran-chart bin/kalvoran-print bin/pbxsim share/kalvoran/Kalvoran.Tip \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/doc/kalvoran/copyright share/doc/kalvoran/changelog.gz; do
    [ -e "$prefix/$f" ] || fail "$f fehlt"
done
for size in 16 32 48 64 128; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -e "$icon" ] || fail "Symbol ${size}x${size} fehlt"
    # The PNG header holds width and height; a wrong file in a size folder
    # is scaled or ignored by the desktop.
    [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')" = "$size $size" ] ||
        fail "$icon ist nicht ${size}x${size}"
done

# Every program has its man page, compressed as Debian has them (the two
# painting helpers share one), and every page renders.
for p in kalvoran kalvoran-cli kalvoran-chart kalvoran-print pbxsim; do
    page=$prefix/share/man/man1/$p.1.gz
    [ -e "$page" ] || fail "Handbuchseite $p(1) fehlt"
    gzip -t "$page" || fail "Handbuchseite $p(1) ist nicht mit gzip gepackt"
    if command -v man >/dev/null; then
        MANWIDTH=100 man -l "$page" 2>&1 >/dev/null | grep . && fail "Handbuchseite $p(1) hat Fehler"
    fi
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
grep -q '^Categories=.*Office' "$prefix/share/applications/$id.desktop" || fail "Kategorie Office fehlt"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# The man page renders, and names every command the tool knows.
# (man-db is not on every minimal system: then the source, unescaped.)
man_text=$(MANWIDTH=100 man -l "$prefix/share/man/man1/kalvoran-cli.1.gz" 2>/dev/null | col -b 2>/dev/null || true)
if [ -z "$man_text" ]; then
    man_text=$(zcat "$prefix/share/man/man1/kalvoran-cli.1.gz" | sed 's/\\-/-/g')
fi
commands=$("$prefix/bin/kalvoran-cli" 2>&1 | awk '/^  [a-z]/{print $1}' || true)
[ -n "$commands" ] || fail "kalvoran-cli nennt keine Befehle"
for c in $commands; do
    grep -q -- "$c" <<<"$man_text" || fail "Befehl $c fehlt in der Handbuchseite"
done
grep -q "RÜCKGABEWERT" <<<"$man_text" || fail "Handbuchseite ohne Rückgabewerte"

# The installed tool runs with its libraries, from a fresh home: settings and
# data go to the user's directories, not into bin/.
home=$work/home
mkdir -p "$home"
out=$(cd "$work" && env -i HOME="$home" PATH=/usr/bin:/bin "$prefix/bin/kalvoran-cli" version --help 2>&1) &&
    rc=0 || rc=$?
[ "$rc" -eq 0 ] || fail "kalvoran-cli version --help endet mit $rc: $out"
grep -q "Aufruf: kalvoran-cli version" <<<"$out" || fail "kalvoran-cli version --help: $out"
(cd "$work" && env -i HOME="$home" PATH=/usr/bin:/bin "$prefix/bin/kalvoran-cli" ini --write >/dev/null 2>&1) ||
    fail "kalvoran-cli ini --write"
[ -e "$home/.config/kalvoran/Kalvoran.ini" ] || fail "Kalvoran.ini nicht unter ~/.config/kalvoran"
[ ! -e "$prefix/bin/Kalvoran.ini" ] || fail "Kalvoran.ini in bin/ geschrieben"
[ -e "$home/.local/share/kalvoran/Kalvoran.Tip" ] || fail "Tip-Datei nicht im Datenverzeichnis"

# The Debian package: its files under /usr, its dependencies the Debian
# runtime packages.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/deb/kalvoran_*.deb)
# Debian's checker: no error (warnings are shown). It says that it would
# rather not run as root; that line is no finding.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || {
    grep -v 'running with root privileges' "$work/lintian.log" >&2
    fail "lintian meldet Fehler im Paket"
}
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6core6 libc6 libqt6svg6; do
    grep -q "$p" <<<"$depends" || fail "Paketabhängigkeit $p fehlt: $depends"
done
# Every dependency is a Debian package of that name (the build machine has
# them all: the development packages pull them in).
for p in $(tr ',' '\n' <<<"$depends" | awk '{print $1}'); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        fail "Paketabhängigkeit $p ist kein installiertes Debian-Paket"
done
# Installed and removed again by dpkg in a scratch root (its dependencies
# live on the host, not there).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --log=/dev/null --force-not-root --force-script-chrootless)
"${dpkg_root[@]}" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' kalvoran | grep -q 'install ok installed' ||
    fail "Paket nicht installiert"
for f in usr/bin/kalvoran usr/bin/kalvoran-cli usr/bin/kalvoran-chart usr/bin/kalvoran-print usr/bin/pbxsim usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/kalvoran-cli.1.gz usr/share/kalvoran/Kalvoran.Tip \
         usr/share/icons/hicolor/48x48/apps/$id.png; do
    [ -e "$root/$f" ] || fail "$f fehlt im Paket"
done
out=$("$root/usr/bin/kalvoran-cli" version --help 2>&1) || true
grep -q "Aufruf: kalvoran-cli version" <<<"$out" || fail "kalvoran-cli aus dem Paket läuft nicht: $out"
"${dpkg_root[@]}" -r kalvoran >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r"; }
[ ! -e "$root/usr/bin/kalvoran" ] || fail "dpkg -r ließ das Programm zurück"
echo "Installation und Paket in Ordnung ($(basename "$deb"))"
