#!/usr/bin/env bash
# Starts the exchange simulator with its built-in demo scenario and Kalvoran
# connected to it through the ini file "KalvoranDemo.ini" beside the program
# (the user's own Kalvoran.ini is not touched). The simulator's log goes to
# pbxsim-demo.log beside it. Expects a finished build (./run --demo does it).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KALVORAN_BUILD_DIR:-build}
ini="$build_dir/KalvoranDemo.ini"
out=$(mktemp)
"$build_dir/pbxsim" --demo --log "$build_dir/pbxsim-demo.log" >"$out" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 50); do
  [ -s "$out" ] && break
  sleep 0.1
done
pty=$(head -n 1 "$out")
if [ -z "$pty" ]; then
  echo "pbxsim startet nicht" >&2
  exit 1
fi
echo "TK-Anlage (pbxsim --demo) an $pty, Protokoll in $build_dir/pbxsim-demo.log"
if [ ! -f "$ini" ]; then
  # A networked pair of software generation 3 on COM1, and the location of
  # the demo office, so the first start needs no settings dialog.
  printf '[Com]\r\nComPort=0\r\nBaudrate=2\r\nDdeOn=0\r\nCOM1=%s\r\n[Init]\r\nAnlSwVersion=51\r\nAnlVernetzt=1\r\nEigeneLkz=0049\r\nEigeneOkz=089\r\n' \
    "$pty" >"$ini"
else
  # The pty changes with every start; the rest of the file is the user's.
  sed -i "s|^COM1=.*|COM1=$pty\r|" "$ini"
  grep -q '^COM1=' "$ini" || sed -i "s|^\[Com\]\r\?$|[Com]\r\nCOM1=$pty\r|" "$ini"
fi
# The data directory beside the program, where downloads are saved.
mkdir -p "$build_dir/daten"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  # No screen: what "&Gebührendaten lesen" does, from the command line, and
  # what was saved.
  echo "Keine Anzeige gefunden: Gebührendaten werden über die Kommandozeile gelesen."
  file="$build_dir/daten/demo-$(date +%Y%m%d-%H%M%S).Gds"
  status=0
  "$build_dir/kalvoran-cli" download charges -c "$ini" --out "$file" || status=$?
  if [ -f "$file" ]; then
    echo
    "$build_dir/kalvoran-cli" show "$file" | head -n 24
    echo "..."
  fi
  exit "$status"
fi
"$build_dir/kalvoran" -cKalvoranDemo.ini "$@"
