#!/usr/bin/env bash
# Writes app/start_order.txt, the functions of data/libapp.so that a start runs up to the first
# painted window and the idle seconds after it, which the release link of the module places side
# by side (lld's symbol ordering file), so that the start faults in few of its pages.
#
# The program runs once under callgrind, which sees every function it enters, on a virtual
# display of its own and the loopback stand-in of its services, as startup_bench starts it.
# Callgrind is some fifty times slower: the run lasts PROFILE_SECONDS (default 90), long enough
# for the first window, the login window that follows it and ten seconds of idling after.
#
#   scripts/make_app_start_order.sh [BUILD_DIR]    (default build-release, built beforehand)
#
# KEEP_PROFILE=1 keeps the profile and the program's log, and names their folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-release}"
seconds="${PROFILE_SECONDS:-90}"
out=app/start_order.txt
for file in "$build/bin/Sonara" "$build/bin/data/libapp.so" "$build/bin/sonara_standin_services"; do
  [ -x "$file" ] || { echo "make_app_start_order: $file is missing; build it first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "make_app_start_order: valgrind is missing" >&2; exit 1; }

work="$(mktemp -d /tmp/sonara-start-order-XXXXXX)"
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

# Full names on every line, no line or instruction detail: only which functions ran matters.
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --demangle=no \
  --compress-strings=no --compress-pos=no --dump-line=no --dump-instr=no \
  "$build/bin/Sonara" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
sleep "$seconds"
# Ended by the signal's default action: the profile holds the start and the idling, no teardown.
kill -TERM "$program"
wait "$program" 2>/dev/null || true
[ -s "$work/callgrind.out" ] || { cat "$work/program.log" >&2; exit 1; }

# The module's functions in the order the profile first names them, but for those of the archives
# built without a section per function (SQLite, pugixml), whose whole text would move with each.
python3 - "$work/callgrind.out" "$build/CMakeCache.txt" >"$out.new" <<'EOF'
import glob, re, subprocess, sys

profile, cache = sys.argv[1:]
archives = glob.glob("/usr/lib/*/libpugixml.a")
for line in open(cache):
    match = re.match(r"SONARA_SQLITE_ARCHIVE[^=]*=(.+)", line)
    if match:
        archives.append(match.group(1).strip())
foreign = set()
for archive in archives:
    try:
        listed = subprocess.run(["nm", "--defined-only", archive], capture_output=True,
                                text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        continue
    foreign.update(line.split()[-1] for line in listed.splitlines() if len(line.split()) == 3)

seen, names, in_app = set(), [], False
for line in open(profile, errors="replace"):
    if line.startswith("ob="):
        in_app = line.rstrip().endswith("/libapp.so")
    elif line.startswith("fn=") and in_app:
        # A recursive call's level comes as a suffix ("f'2"); addresses without a symbol, as hex.
        name = re.sub(r"'\d+$", "", line[3:].strip())
        if name in seen or name in foreign or name.startswith("0x") or " " in name:
            continue
        seen.add(name)
        names.append(name)
print("\n".join(names))
EOF
[ -s "$out.new" ] || { echo "make_app_start_order: the profile names no function of libapp.so" >&2; exit 1; }
mv "$out.new" "$out"
echo "make_app_start_order: $(wc -l <"$out") functions in $out"
