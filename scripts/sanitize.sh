#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UBSan into build-sanitize/ and runs the whole suite
# under them. Any report fails the run, including one from a child process a test started.
# Run it before you stop whenever a change touches ownership, threads or coroutines.
#   scripts/sanitize.sh [ctest arguments, e.g. -R CodecTest]
# SANITIZE_JOBS sets the build and test parallelism (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${SANITIZE_JOBS:-3}
build=$root/build-sanitize
reports=$build/sanitizer-reports

bash scripts/setup.sh
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen

# -O1 keeps the suite's run time bearable; frame pointers give whole stacks in the reports, and
# the Debug build's line tables their files and lines.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONARA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"

# Every sanitized process writes its reports to a file of its own, so that a report from a
# program a test started (the stand-in server, the app) is not lost in the test's output.
rm -rf "$reports"
mkdir -p "$reports"
common="log_path=$reports/report:print_suppressions=0"
# Chromium inside Qt WebEngine frees some of its objects with the sized delete of another type
# (reports with libQt6WebEngineCore frames only); AddressSanitizer cannot narrow that check to a
# library, so it is off.
export ASAN_OPTIONS="$common:halt_on_error=1:detect_leaks=1:strict_init_order=1:new_delete_type_mismatch=0"
export LSAN_OPTIONS="$common:suppressions=$root/scripts/sanitize-lsan.supp"
export UBSAN_OPTIONS="$common:halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/sanitize-ubsan.supp"

start=$(date +%s)
status=0
output=$build/ctest-output.log
(cd "$build" && ctest -j "$jobs" --output-on-failure --output-log "$output" "$@") || status=$?
echo "suite under the sanitizers: $(($(date +%s) - start)) s"
# Next to AddressSanitizer, GCC's UBSan runtime keeps its own report file and ignores log_path:
# its reports reach only the failed tests' output, kept in the log. Each becomes a report too.
grep -B2 -A12 ": runtime error: " "$output" >"$reports/report.ubsan" || rm -f "$reports/report.ubsan"

# LeakSanitizer's own tracer now and then crashes while it stops a process's threads ("Tracer caught
# signal 11"): an intermittent fault of the tool that carries no finding. Such a report is set aside
# and the failed tests run once more; every report of that second run counts.
mapfile -t tracer_crashes < <(grep -l "Tracer caught signal" "$reports"/report.* 2>/dev/null || true)
if [ ${#tracer_crashes[@]} -gt 0 ]; then
  mkdir -p "$build/tracer-crashes"
  mv "${tracer_crashes[@]}" "$build/tracer-crashes/"
  echo "LeakSanitizer's tracer crashed in ${#tracer_crashes[@]} process(es) (kept in $build/tracer-crashes);" \
    "the failed tests run once more:"
  cat "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
  status=0
  rerun_output=$build/ctest-rerun.log
  (cd "$build" && ctest --rerun-failed --output-on-failure --output-log "$rerun_output") || status=$?
  grep -B2 -A12 ": runtime error: " "$rerun_output" >"$reports/report.ubsan-rerun" ||
    rm -f "$reports/report.ubsan-rerun"
fi

if compgen -G "$reports/report*" >/dev/null; then
  for report in "$reports"/report*; do
    echo "==== $report"
    cat "$report"
  done
  echo "sanitizer reports found: $(ls "$reports" | wc -l) (in $reports)" >&2
  exit 1
fi
exit "$status"
