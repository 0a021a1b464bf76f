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
. scripts/profiled_start.sh
prepare_profiled_start profile-start "$build"

# The engine posts each paint callback from the window's first paint; the first to run marks
# the end of the first frame.
cut='QtPrivate::QFunctorSlotObject<runtime::(anonymous namespace)::WindowPaintWatch*'
profile="$work/callgrind.out"
valgrind --tool=callgrind --callgrind-out-file="$profile" --dump-instr=no --compress-strings=no \
  --compress-pos=no --dump-before="$cut" "$build/bin/Sonara" >"$work/program.log" 2>&1 &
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
