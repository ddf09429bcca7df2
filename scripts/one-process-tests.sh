#!/usr/bin/env bash
# Runs every test binary once as a single process with the tests shuffled,
# so that no test relies on running alone or after another. The seed is
# printed; repeat a run with KALVORAN_TEST_SEED=N. The binaries run side by
# side; the run fails when any binary fails or hangs.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KALVORAN_BUILD_DIR:-build}
seed=${KALVORAN_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
export QT_QPA_PLATFORM=offscreen
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

echo "one-process test runs, shuffled with --gtest_random_seed=$seed"
pids=()
binaries=(kalvoran_core_tests kalvoran_ui_tests pbxsim_tests kalvoran_e2e_tests)
for b in "${binaries[@]}"; do
    timeout --kill-after=10 1200 "$build_dir/$b" --gtest_shuffle --gtest_random_seed="$seed" \
        >"$logs/$b.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!binaries[@]}"; do
    b=${binaries[$i]}
    if wait "${pids[$i]}"; then
        echo "$b: $(grep -E '^\[  PASSED  \]' "$logs/$b.log" || echo passed)"
    else
        failed=1
        echo "$b FAILED (seed $seed):"
        grep -E '^\[  FAILED  \]|Failure$' "$logs/$b.log" | sort -u || true
        tail -n 40 "$logs/$b.log"
    fi
done
exit "$failed"
