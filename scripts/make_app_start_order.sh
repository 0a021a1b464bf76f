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
. scripts/profiled_start.sh
prepare_profiled_start start-order "$build"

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
