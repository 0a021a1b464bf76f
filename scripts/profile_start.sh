#!/usr/bin/env bash
# Counts the instructions a start runs from exec to its first painted window, and where they go:
# the loader at exec, QApplication, loading the app module (its relocations, symbol lookups and
# the libraries it brings), the app's entry, showing the window and the first paint. Instructions,
# unlike times, come out the same on a busy machine.
#
# The program runs once under callgrind on a virtual display of its own and the loopback
# stand-in of its services, as startup_bench starts it; the profile is cut when the first
# callback after the first paint runs.
#
#   scripts/profile_start.sh [BUILD_DIR]    (default build-release, built beforehand)
#
# KEEP_PROFILE=1 keeps the profile, for callgrind_annotate or kcachegrind, and names its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-release}"
for file in "$build/bin/Sonara" "$build/bin/data/libapp.so" "$build/bin/sonara_standin_services"; do
  [ -x "$file" ] || { echo "profile_start: $file is missing; build it first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "profile_start: valgrind is missing" >&2; exit 1; }

work="$(mktemp -d /tmp/sonara-profile-start-XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_PROFILE:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"

display=":$((RANDOM % 400 + 600))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

coproc STANDIN { exec "$build/bin/sonara_standin_services" --port 0; }
pids+=("$STANDIN_PID")
read -r _ port <&"${STANDIN[0]}"
base="http://127.0.0.1:$port/"
export SONARA_API_BASE="$base" SONARA_OTHER_API_BASE="$base" SONARA_TEST_SERVER_BASE="$base"
export SONARA_CONTENT_BASE="${base}zeltest/" SONARA_MAKER_WEB_URL="$base"
export SONARA_OSS_ENDPOINT="http://127.0.0.1:$port" SONARA_OSS_BUCKET="zeltest"

# The engine posts each paint callback from the window's first paint; the first to run marks
# the end of the first frame.
cut='QtPrivate::QFunctorSlotObject<runtime::(anonymous namespace)::WindowPaintWatch*'
profile="$work/callgrind.out"
(cd "$build/bin" && exec valgrind --tool=callgrind --callgrind-out-file="$profile" \
  --dump-instr=no --compress-strings=no --compress-pos=no --dump-before="$cut" ./Sonara) >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
for _ in $(seq 1800); do
  # The dump is whole once its last line, the totals, is written.
  grep -qs '^totals:' "$profile.1" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
grep -qs '^totals:' "$profile.1" || { cat "$work/program.log" >&2; exit 1; }

callgrind_annotate --inclusive=yes --threshold=100 "$profile.1" >"$work/inclusive.txt" 2>/dev/null
python3 - "$work/inclusive.txt" <<'EOF'
import re, sys

costs = {}
total = 0
for line in open(sys.argv[1], errors="replace"):
    match = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*?)( \[[^]]*\])?$", line)
    if "PROGRAM TOTALS" in line:
        total = int(line.split()[0].replace(",", ""))
    elif match:
        # A recursive function's inner levels carry a suffix ('2); the rows of a function's
        # inlined parts name it again, with less.
        name = match.group(2).split(":", 1)[-1]
        cost = int(match.group(1).replace(",", ""))
        costs[name] = max(cost, costs.get(name, 0))

# Indented rows are parts of the row above them, and a window the app's entry shows counts in
# both rows. Functions of the loader are left out: the
# annotated profile names them apart from their inlined parts, each with a share of the cost.
rows = [
    ("the loader before main", None),
    ("QApplication", "QApplication::QApplication(int&, char**, int)"),
    ("  its platform plugin", "QPlatformIntegrationFactory::create(QString const&, QList<QString> const&, int&, char**, QString const&)"),
    ("loading the app module", "runtime::Engine::load()"),
    ("the app's entry", "app_main"),
    ("showing windows", "QWidget::show()"),
    ("the first paint", "QWidgetRepaintManager::paintAndFlush()"),
    ("all libraries loaded after main", "dlopen_doit"),
]
print(f"{'exec to the first paint':36} {total / 1e6:7.2f} M instructions")
for label, name in rows:
    value = total - costs.get("main", 0) if name is None else costs.get(name, 0)
    print(f"{label:36} {value / 1e6:7.2f} M instructions")
EOF
