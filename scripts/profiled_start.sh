# Sourced by the scripts that run the program once under callgrind: checks that BUILD holds the
# program, its app module and the stand-in, makes the folder $work (a fresh home, removed at exit
# unless KEEP_PROFILE is set), starts a virtual display of its own and the loopback stand-in of
# the services, as startup_bench starts them, and points the program's environment at them. Every
# process it starts, and any the caller adds to $pids, ends when the script does.
#
#   prepare_profiled_start NAME BUILD    (NAME: the calling script's, for its messages)
prepare_profiled_start() {
  local name="$1" build="$2"
  for file in "$build/bin/Sonara" "$build/bin/data/libapp.so" \
      "$build/bin/sonara_standin_services"; do
    [ -x "$file" ] || { echo "$name: $file is missing; build it first" >&2; exit 1; }
  done
  command -v valgrind >/dev/null || { echo "$name: valgrind is missing" >&2; exit 1; }

  work="$(mktemp -d "/tmp/sonara-$name-XXXXXX")"
  pids=()
  trap profiled_start_cleanup EXIT
  mkdir -m 700 "$work/runtime"

  local display=":$((RANDOM % 400 + 600))"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
  unset WAYLAND_DISPLAY
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

  coproc STANDIN { exec "$build/bin/sonara_standin_services" --port 0; }
  pids+=("$STANDIN_PID")
  local port base
  read -r _ port <&"${STANDIN[0]}"
  base="http://127.0.0.1:$port/"
  export SONARA_API_BASE="$base" SONARA_OTHER_API_BASE="$base" SONARA_TEST_SERVER_BASE="$base"
  export SONARA_CONTENT_BASE="${base}zeltest/" SONARA_MAKER_WEB_URL="$base"
  export SONARA_OSS_ENDPOINT="http://127.0.0.1:$port" SONARA_OSS_BUCKET="zeltest"
}

profiled_start_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_PROFILE:-}" ] && echo "kept $work" || rm -rf "$work"
}
