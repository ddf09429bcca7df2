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
pids=()
# A run that is stopped takes its binaries along: each runs under a timeout
# that leads a process group of its own.
stop() {
    for p in "${pids[@]}"; do kill -- -"$p" 2>/dev/null || true; done
    rm -rf "$logs"
}
trap stop EXIT
trap 'exit 130' INT TERM

echo "one-process test runs, shuffled with --gtest_random_seed=$seed"
binaries=(kalvoran_core_tests kalvoran_ui_tests pbxsim_tests kalvoran_e2e_tests)
for b in "${binaries[@]}"; do
    timeout --kill-after=10 1200 "$build_dir/$b" --gtest_shuffle --gtest_random_seed="$seed" \
        >"$logs/$b.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!binaries[@]}"; do
    b=${binaries[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    unset 'pids[i]'
    if [ "$status" -eq 0 ]; then
        echo "$b: $(grep -E '^\[  PASSED  \]' "$logs/$b.log" || echo passed)"
    else
        failed=1
        echo "$b FAILED (seed $seed):"
        grep -E '^\[  FAILED  \]|Failure$' "$logs/$b.log" | sort -u || true
        tail -n 40 "$logs/$b.log"
    fi
done
exit "$failed"
