#!/usr/bin/env bash
# Walks the screens the main window reaches only by route name, offscreen against the stand-ins,
# and leaves a grab of every step in docs/walk/routes/ (routes-NN-*.png, in walk order).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/env.sh
cmake --preset default >/dev/null
cmake --build --preset default --target app_shell_tests
grabs="$(pwd)/docs/walk/routes"
mkdir -p "$grabs"
rm -f "$grabs"/routes-*.png
cd build/tests
SONARA_GRAB_DIR="$grabs" QT_QPA_PLATFORM=offscreen ./app_shell_tests --gtest_filter='RouteWalk.*'
