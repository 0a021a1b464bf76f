#!/usr/bin/env bash
# Runs the suite the way a busy CI machine would, to find the tests that wait on luck: the
# whole suite several times with twice as many tests at once as there are cores, while a second,
# cold build of this tree keeps the machine busy; then each test program whole, in a shuffled
# order, so that a test leaning on another one's work or on being alone in its process fails.
# Every failure is named with the run it failed in; the script exits non-zero when there was one.
#   scripts/test_under_load.sh [ctest arguments, e.g. -R CourseDetail]
# LOAD_RUNS     loaded runs of the suite (default 3)
# LOAD_JOBS     tests at once (default 2 x nproc)
# LOAD_BUILD_JOBS  jobs of the background build (default half of nproc, which with the tests
#               keeps every core busy and its memory within a 24 GB machine)
# LOAD_SHUFFLE  0 skips the shuffled runs of the test programs (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${LOAD_RUNS:-3}
jobs=${LOAD_JOBS:-$((2 * $(nproc)))}
build_jobs=${LOAD_BUILD_JOBS:-$(( ($(nproc) + 1) / 2 ))}
shuffle=${LOAD_SHUFFLE:-1}

bash scripts/setup.sh
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset default >/dev/null
cmake --build --preset default

logs=$root/build/load-runs
rm -rf "$logs"
mkdir -p "$logs"

# The load: the same tree built again from nothing, without the compiler cache, over and over
# until the runs are done. Its folder is its own, so the build the tests use is never touched.
# It runs in a session of its own, so that the whole of it (cmake, ninja, the compilers) stops
# with its process group.
load_build=$root/build-load
CCACHE_DISABLE=1 setsid bash -c '
  while true; do
    rm -rf "$1"
    cmake -S "$2" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$1" -j "$3" >/dev/null 2>&1 || true
  done' load-build "$load_build" "$root" "$build_jobs" >"$logs/load-build.log" 2>&1 &
load_group=$!
stop_load() {
  kill -TERM -- "-$load_group" 2>/dev/null || true
  wait "$load_group" 2>/dev/null || true
  rm -rf "$load_build"
}
trap stop_load EXIT

failures=$logs/failures.txt
: >"$failures"
for run in $(seq 1 "$runs"); do
  start=$(date +%s)
  status=0
  ctest --test-dir build -j "$jobs" --output-on-failure --output-log "$logs/run-$run.log" "$@" \
    >/dev/null 2>&1 || status=$?
  echo "loaded run $run of $runs (-j $jobs): exit $status, $(($(date +%s) - start)) s"
  if [ -f build/Testing/Temporary/LastTestsFailed.log ] && [ "$status" -ne 0 ]; then
    sed "s/^/run $run: /" build/Testing/Temporary/LastTestsFailed.log | tee -a "$failures"
  fi
done

# Each program whole in one process, in an order of its own; the programs run side by side.
if [ "$shuffle" != 0 ]; then
  start=$(date +%s)
  pids=()
  names=()
  for program in build/tests/*_tests; do
    name=$(basename "$program")
    seed=$((RANDOM + 1))
    (cd build/tests && "./$name" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) \
      >"$logs/shuffle-$name.log" 2>&1 &
    pids+=($!)
    names+=("$name (seed $seed)")
  done
  for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    name=${names[$i]}
    echo "${name%% *} whole, shuffled ${name#* }: exit $status"
    if [ "$status" -ne 0 ]; then
      grep '^\[  FAILED  \] [A-Za-z]' "$logs/shuffle-${name%% *}.log" | sort -u |
        sed "s/^/shuffled $name: /" | tee -a "$failures" || true
      echo "shuffled $name: exit $status" >>"$failures"
    fi
  done
  echo "shuffled runs: $(($(date +%s) - start)) s"
fi

if [ -s "$failures" ]; then
  echo "failures (logs in $logs):" >&2
  cat "$failures" >&2
  exit 1
fi
echo "no failure (logs in $logs)"
