#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the loopback stand-in of its
# services (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/env.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Sonara sonara_standin_services
cd build/bin

# The stand-in picks a free port and prints it; every service address points at it.
coproc STANDIN { exec ./sonara_standin_services --port 0; }
trap 'kill "$STANDIN_PID" 2>/dev/null || true' EXIT
read -r _ port <&"${STANDIN[0]}"
base="http://127.0.0.1:${port}/"
export SONARA_API_BASE="$base" SONARA_OTHER_API_BASE="$base" SONARA_TEST_SERVER_BASE="$base"
export SONARA_CONTENT_BASE="${base}zeltest/" SONARA_MAKER_WEB_URL="$base"
export SONARA_OSS_ENDPOINT="http://127.0.0.1:${port}" SONARA_OSS_BUCKET="zeltest"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  ./Sonara "$@"
else
  xvfb-run -a -s "-screen 0 1280x800x24" ./Sonara "$@"
fi
