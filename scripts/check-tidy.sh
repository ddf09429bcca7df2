#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the program's and the tools' sources, as
# the build compiles them (build/compile_commands.json); fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KALVORAN_BUILD_DIR:-build}
db="$build_dir/compile_commands.json"
[ -f "$db" ] || { echo "check-tidy: $db fehlt (erst scripts/build.sh)" >&2; exit 1; }
python3 - "$db" <<'PY' > "$build_dir/tidy-files.txt"
import json, os, sys
root = os.getcwd()
for e in json.load(open(sys.argv[1])):
    f = os.path.relpath(e['file'], root)
    if (f.startswith('src/') or f.startswith('tools/')) and '_autogen' not in f:
        print(f)
PY
status=0
xargs -a "$build_dir/tidy-files.txt" -P "${KALVORAN_JOBS:-$(nproc)}" -n 4 \
    clang-tidy -p "$build_dir" --quiet 2> /dev/null > "$build_dir/tidy.log" || status=$?
if [ "$status" -ne 0 ] || grep -q 'error:' "$build_dir/tidy.log"; then
    grep -A3 'error:' "$build_dir/tidy.log" | head -60 >&2
    echo "check-tidy: Befunde, siehe $build_dir/tidy.log" >&2
    exit 1
fi
echo "check-tidy: $(wc -l < "$build_dir/tidy-files.txt") Dateien ohne Befund"
