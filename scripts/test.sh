#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/env.sh
python3 scripts/check_coawait_temporaries.py
python3 scripts/check_includes.py
python3 scripts/check_class_files.py
python3 scripts/check_dropped_tasks.py
export QT_QPA_PLATFORM=offscreen
# CI keeps the build free of warnings: there a warning fails the build.
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset default -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" >/dev/null
cmake --build --preset default
# Most tests wait on timers and the stand-in rather than compute: on a small machine more of
# them run at once than there are cores.
jobs=$(nproc)
[ "$jobs" -lt 4 ] && jobs=4
ctest --preset default -j "$jobs"
