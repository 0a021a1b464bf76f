#!/usr/bin/env bash
# Walks the running desktop program end to end with real X input events, on its own Xvfb, with
# a fresh home folder and the loopback stand-in of the services: the login window's panels and
# dialogs, the exam home and its dialogs, the frequent-word page, the account dialogs from the
# header, the paper view with its dialogs and chapter practice, the exam room through all four
# parts to its result page and analysis (its exit question dismissed by Esc on the way), the
# past-exam records, every tab of the header with a page opened from each (on the practice tab a
# compare-course lesson, a whole basic training, a tongue-twister test and a passage test; a whole
# sentence-800 round), the practice tab's activities left mid-way (a topic lesson and its topics,
# a lesson test by 返回, a basic training by a tab), log-out, the web page dialogs and the close
# button. On a screen smaller than the login window that window must keep its title bar inside.
# Controls whose place follows the screen's size are found where the program reports it lays
# them out (scripts/walk_widgets.py over the socket SONARA_WIDGET_MAP names), the rest by points
# anchored to the screen's edges or middle, so the walk passes at 1229x768, 1366x768, 1440x900
# and 1920x1080 alike. Every step is grabbed to a numbered PNG and checked by a few pixels; a
# step that does not show what it should is reported as a fault, the walk goes on from a
# restarted program where it can, and exits non-zero at the end. It stops by itself within about
# twenty-eight minutes.
#
#   scripts/walk_desktop.sh
#
#   SONARA_WALK_BIN      a folder with a built Sonara and sonara_standin_services (default:
#                        build it as scripts/run.sh does and use build/bin)
#   SONARA_WALK_SIZE     the screen as WIDTHxHEIGHT (default 1280x800); the main window fills it
#   SONARA_WALK_OUT      where the PNGs go (default docs/walk/desktop, or docs/walk/desktop-SIZE
#                        for another size)
#   SONARA_WALK_DISPLAY  the X display of the walk's own Xvfb (default: the first free of :97..)
#   SONARA_WALK_KEEP=1   keep the temporary folder (logs, databases) even when the walk passes
#   SONARA_AUDIO_INPUT_WAV  the recording the recorder reads (default: a spoken clip of our own)
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# The web views' engine will not start its sandbox as root; run.sh gets the same from env.sh.
export QTWEBENGINE_DISABLE_SANDBOX=1
pixels=(python3 "$repo/scripts/walk_desktop_pixels.py")
# The whole walk ends by itself well inside this many seconds.
walk_limit=1700
size=${SONARA_WALK_SIZE:-1280x800}
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "SONARA_WALK_SIZE=$size is not WIDTHxHEIGHT" >&2; exit 2; }
screen_w=${BASH_REMATCH[1]}
screen_h=${BASH_REMATCH[2]}
if [ "$size" = 1280x800 ]; then
  out=${SONARA_WALK_OUT:-$repo/docs/walk/desktop}
else
  out=${SONARA_WALK_OUT:-$repo/docs/walk/desktop-$size}
fi
# The login window keeps its size and is centred on a screen that holds it; the main window is
# maximised.
login_w=1229
login_h=768

log() { printf '[walk %4ss] %s\n' "$SECONDS" "$*"; }
die() {
  log "ERROR: $*"
  exit 2
}

# ---------------------------------------------------------------------------------------------
# Tools and the program

install_missing() {
  local missing=() command package
  for pair in xdotool:xdotool import:imagemagick convert:imagemagick xwininfo:x11-utils \
    Xvfb:xvfb espeak-ng:espeak-ng sox:sox ffmpeg:ffmpeg python3:python3; do
    command=${pair%%:*}
    package=${pair#*:}
    command -v "$command" >/dev/null 2>&1 || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq || die "apt-get update failed"
  # shellcheck disable=SC2046
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    $(printf '%s\n' "${missing[@]}" | sort -u) >/dev/null || die "apt-get install failed"
}

build_program() {
  log "building Sonara and the stand-in (as scripts/run.sh does)"
  (
    cd "$repo" &&
      bash scripts/setup.sh &&
      source scripts/env.sh &&
      cmake --preset default >/dev/null &&
      cmake --build --preset default --target Sonara sonara_standin_services
  ) || die "the build failed"
}

install_missing
if [ -n "${SONARA_WALK_BIN:-}" ]; then
  bin=$(cd "$SONARA_WALK_BIN" && pwd) || die "SONARA_WALK_BIN=$SONARA_WALK_BIN is not a folder"
else
  build_program
  bin=$repo/build/bin
fi
[ -x "$bin/Sonara" ] || die "no Sonara in $bin"
[ -x "$bin/sonara_standin_services" ] || die "no sonara_standin_services in $bin"

work=$(mktemp -d /tmp/sonara-walk.XXXXXX)
mkdir -p "$out" "$work/home" "$work/tmp" "$work/runtime" "$work/run" "$work/widgets"
chmod 700 "$work/runtime"
rm -f "$out"/[0-9]*-*.png

# ---------------------------------------------------------------------------------------------
# Processes: Xvfb, the stand-in, the program; all stopped at the end

xvfb_pid=""
standin_pid=""
standin_hold=""
app_pid=""
app_status=""
faults=()

stop_app() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    for _ in $(seq 1 50); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$app_pid" 2>/dev/null
  fi
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null
  app_pid=""
}

cleanup() {
  stop_app
  # The stand-in ends when its stdin closes.
  [ -n "$standin_hold" ] && exec {standin_hold}>&-
  if [ -n "$standin_pid" ]; then
    sleep 0.3
    kill "$standin_pid" 2>/dev/null
    wait "$standin_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  if [ ${#faults[@]} -eq 0 ] && [ -z "${SONARA_WALK_KEEP:-}" ]; then
    rm -rf "$work"
  else
    log "logs, databases and the program's output are kept in $work"
  fi
}
trap cleanup EXIT
trap 'exit 3' INT TERM

start_xvfb() {
  local number=${SONARA_WALK_DISPLAY:-}
  if [ -z "$number" ]; then
    for candidate in $(seq 97 120); do
      if [ ! -e "/tmp/.X11-unix/X$candidate" ] && [ ! -e "/tmp/.X$candidate-lock" ]; then
        number=":$candidate"
        break
      fi
    done
  fi
  [ -n "$number" ] || die "no free X display"
  export DISPLAY=$number
  Xvfb "$DISPLAY" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do
    xwininfo -root >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.2
  done
  die "Xvfb did not start on $DISPLAY (see $work/xvfb.log)"
}

start_standin() {
  local certificates="$work/certificates"
  bash "$repo/scripts/make_standin_certificates.sh" "$certificates" ||
    die "the stand-in's certificates could not be made"
  mkfifo "$work/standin.in"
  "$bin/sonara_standin_services" --port 0 --data "$repo/standins/services/data" \
    --tls-cert "$certificates/server.pem" --tls-key "$certificates/server.key" \
    <"$work/standin.in" >"$work/standin.out" 2>"$work/standin.err" &
  standin_pid=$!
  exec {standin_hold}>"$work/standin.in"
  local port="" tls_port=""
  for _ in $(seq 1 100); do
    port=$(awk '/^port /{print $2; exit}' "$work/standin.out" 2>/dev/null)
    tls_port=$(awk '/^tls-port /{print $2; exit}' "$work/standin.out" 2>/dev/null)
    [ -n "$port" ] && [ -n "$tls_port" ] && break
    kill -0 "$standin_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] && [ -n "$tls_port" ] || die "the stand-in printed no ports (see $work/standin.err)"
  source "$repo/scripts/standin_addresses.sh"
  standin_addresses "$port" "$tls_port" "$certificates/ca.pem"
  log "stand-in on port $port, with TLS on port $tls_port"
}

# The recorder reads a clip instead of a microphone: the words spoken by espeak-ng, repeated
# with short pauses for longer than the longest part, so that every part hears speech.
make_clip() {
  if [ -n "${SONARA_AUDIO_INPUT_WAV:-}" ]; then
    return 0
  fi
  local clip="$work/audio_input_clip.wav"
  espeak-ng -v cmn-latn-pinyin -w "$work/spoken.wav" "wo3 de5 jia1 xiang1 zai4 bei3 jing1" &&
    sox "$work/spoken.wav" -r 16000 -c 1 -b 16 -e signed-integer "$work/spoken16.wav" pad 0 0.4 &&
    sox "$work/spoken16.wav" "$clip" repeat 120 || die "the recording clip could not be made"
  cp "$clip" "$work/audio_input_clip_words.wav"
  export SONARA_AUDIO_INPUT_WAV="$clip"
}

# The engine hears which syllables are read, so a basic-training group passes only when the
# clip says the group's own words: while a group is read, the walk's clip is the group's model
# reading that the page has just merged, its pauses shortened to fit the recording. A clip of
# the caller's is left as it is.
read_group_model_audio() {
  [ "$SONARA_AUDIO_INPUT_WAV" = "$work/audio_input_clip.wav" ] || return 0
  local model
  model=$(ls -t "$work"/home/Documents/zeltest/merged_audio/*.mp3 2>/dev/null | head -1)
  [ -n "$model" ] || return 0
  ffmpeg -v error -y -i "$model" -ar 16000 -ac 1 -c:a pcm_s16le "$work/group_model.wav" &&
    sox "$work/group_model.wav" "$work/group_clip.wav" silence -l 1 0.1 1% -1 0.3 1% &&
    mv "$work/group_clip.wav" "$SONARA_AUDIO_INPUT_WAV"
}
restore_words_clip() {
  [ "$SONARA_AUDIO_INPUT_WAV" = "$work/audio_input_clip.wav" ] || return 0
  cp "$work/audio_input_clip_words.wav" "$SONARA_AUDIO_INPUT_WAV"
}

# A fresh user: own home, settings and runtime folders. The program starts from an empty folder
# of its own, as from a launcher: it finds its engine, models and app module beside itself.
prepare_run_folder() {
  export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
  export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
  unset WAYLAND_DISPLAY
}

app_runs=0
# The program tells on this socket where its widgets lie (scripts/walk_widgets.py).
widget_map="$work/runtime/widgets"
start_app() {
  app_runs=$((app_runs + 1))
  # A socket left by the run before would keep the new one from listening.
  rm -f "$widget_map"
  (cd "$work/run" && SONARA_WIDGET_MAP="$widget_map" exec "$bin/Sonara") \
    >"$work/app-$app_runs.out" 2>"$work/app-$app_runs.err" &
  app_pid=$!
  app_status=""
  log "program started (run $app_runs, pid $app_pid)"
}

app_alive() {
  [ -n "$app_pid" ] || return 1
  if kill -0 "$app_pid" 2>/dev/null; then
    return 0
  fi
  if [ -z "$app_status" ]; then
    wait "$app_pid" 2>/dev/null
    app_status=$?
  fi
  return 1
}

# ---------------------------------------------------------------------------------------------
# Looking and pressing

shot="$work/now.png"
step_number=0
steps=()
current_step=""

# Points are given as they lie on a 1280x800 screen, with an ANCHOR that moves them to the walk's
# size: its first letter for x, its second for y. l and t keep the point; c and m move it by half
# the extra width or height (centred things: dialogs, the exam room's card); r and b by all of it
# (things at the right or bottom edge); s stretches it with the screen (grids that share the
# width); w moves it with the login window; - takes it as it is, a point found on the screen.
extra_w=$((screen_w - 1280))
extra_h=$((screen_h - 800))
login_dx=0
login_dy=0
# Sets at_x and at_y to the point ANCHOR X Y on the screen.
at() {
  if [ "$1" = - ]; then
    at_x=$2 at_y=$3
    return
  fi
  case ${1:0:1} in
    l) at_x=$2 ;;
    c) at_x=$(($2 + extra_w / 2)) ;;
    r) at_x=$(($2 + extra_w)) ;;
    s) at_x=$(($2 * screen_w / 1280)) ;;
    w) at_x=$(($2 + login_dx)) ;;
    *) die "bad anchor $1" ;;
  esac
  case ${1:1:1} in
    t) at_y=$3 ;;
    m) at_y=$(($3 + extra_h / 2)) ;;
    b) at_y=$(($3 + extra_h)) ;;
    s) at_y=$(($3 * screen_h / 800)) ;;
    w) at_y=$(($3 + login_dy)) ;;
    *) die "bad anchor $1" ;;
  esac
}
# Sets box to the screen box ANCHOR X0 Y0 X1 Y1; "A:B" anchors the two corners apart.
at_box() {
  at "${1%%:*}" "$2" "$3"
  box=("$at_x" "$at_y")
  at "${1##*:}" "$4" "$5"
  box+=("$at_x" "$at_y")
}

grab() { import -window root "$shot" 2>/dev/null; }
# near ANCHOR X Y RRGGBB [TOL]
near() {
  at "$1" "$2" "$3"
  "${pixels[@]}" near "$shot" "$at_x" "$at_y" "${@:4}"
}
# find_colour ANCHOR X0 Y0 X1 Y1 RRGGBB [TOL]: prints "X Y COUNT" on the screen.
find_colour() {
  at_box "$@"
  "${pixels[@]}" find "$shot" "${box[@]}" "${@:6}"
}
has_colour() { find_colour "$@" >/dev/null; }
# click ANCHOR X Y
click() {
  at "$1" "$2" "$3"
  xdotool mousemove "$at_x" "$at_y"
  sleep 0.15
  xdotool click 1
}
# A click the next expect may repeat: a busy program can drop a click that lands while a
# page or menu is still opening, so a step that has not come after a few seconds is tapped again.
retap=()
tap() {
  click "$@"
  retap=(- "$at_x" "$at_y")
}
# Controls whose place follows the screen's size are found where the program lays them out:
# widget_at FILTER... sets at_x and at_y to the middle of the shown widget the filters of
# scripts/walk_widgets.py name (--text, --contains, --class, --name, --within), widget_box sets
# box to its corners; both are false while no such widget shows.
widgets=(python3 "$repo/scripts/walk_widgets.py")
widget_at() {
  local found
  found=$("${widgets[@]}" find "$widget_map" "$@") || return 1
  read -r at_x at_y <<<"$found"
}
widget_box() {
  local found
  found=$("${widgets[@]}" box "$widget_map" "$@") || return 1
  read -r -a box <<<"$found"
}
# tap_widget FILTER...: taps the widget, again on the next expect if that has not come; false,
# with a fault, when it does not show.
tap_widget() {
  if ! widget_at "$@"; then
    fault "step $current_step: no widget ($*) to tap"
    return 1
  fi
  tap - "$at_x" "$at_y"
}
type_text() { xdotool type --delay 40 "$1"; }
key() { xdotool key "$@"; }

# The visible top-level window of the program as "X Y W H".
window_geometry() {
  local id
  id=$(xdotool search --onlyvisible --name 'Sonara' 2>/dev/null | tail -1)
  [ -n "$id" ] || return 1
  xwininfo -id "$id" 2>/dev/null |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
         /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}'
}

fault() {
  faults+=("$*")
  log "FAULT: $*"
}

# Saves the last screenshot as the next numbered step.
save() {
  step_number=$((step_number + 1))
  current_step=$(printf '%02d-%s' "$step_number" "$1")
  cp "$shot" "$out/$current_step.png"
  # What the program laid out at the step, kept with the logs.
  "${widgets[@]}" dump "$widget_map" >"$work/widgets/$current_step.txt" 2>/dev/null
  steps+=("$current_step.png  $2")
  log "step $current_step: $2"
}

# expect NAME DESCRIPTION TIMEOUT CHECK...: grabs until CHECK passes (or TIMEOUT seconds pass),
# then saves the step. A failed check or a program that has gone is a fault; returns 1 then.
expect() {
  local name=$1 description=$2 timeout=$3
  shift 3
  local until=$((SECONDS + timeout)) next_tap=$((SECONDS + 4)) taps=1
  local again=("${retap[@]}")
  retap=()
  while :; do
    if ! app_alive; then
      grab
      save "$name" "$description"
      local how="with status $app_status"
      [ "$app_status" -gt 128 ] && how="on signal SIG$(kill -l $((app_status - 128)))"
      fault "step $current_step: the program exited $how" \
        "($(tail -n 3 "$work/app-$app_runs.err" | tr '\n' ' ' | cut -c1-300))"
      return 1
    fi
    grab
    if "$@"; then
      # Pages and menus animate in: the step is grabbed once they have settled, and a click
      # while they move may be dropped.
      sleep 0.8
      grab
      save "$name" "$description"
      return 0
    fi
    [ "$SECONDS" -ge "$until" ] && break
    if [ ${#again[@]} -eq 3 ] && [ "$SECONDS" -ge "$next_tap" ] && [ "$taps" -lt 3 ]; then
      log "tapping (${again[*]:1}) again"
      click "${again[@]}"
      taps=$((taps + 1))
      next_tap=$((SECONDS + 4))
    fi
    sleep 0.5
  done
  save "$name" "$description"
  fault "step $current_step: $description was not shown (see $out/$current_step.png)"
  return 1
}

# Grabs until CHECK passes; false after TIMEOUT seconds or when the program has gone.
wait_quietly() {
  local until=$((SECONDS + $1))
  shift
  while app_alive; do
    grab
    "$@" && return 0
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.5
  done
  return 1
}

check_time() {
  if [ "$SECONDS" -ge "$walk_limit" ]; then
    fault "the walk ran out of its ${walk_limit}s"
    exit 1
  fi
}

# Checks of what the screen shows, by a few pixels each.
accent=2BC5D6
# The login window's points follow the window where the program placed it: its card stays
# centred in it, which lies at 26,16 on a 1280x800 screen.
follow_login_window() {
  login_dx=$(($1 + ($3 - login_w) / 2 - 26))
  login_dy=$(($2 + ($4 - login_h) / 2 - 16))
}
is_login_window() {
  local geometry
  geometry=$(window_geometry) || return 1
  # shellcheck disable=SC2086
  follow_login_window $geometry
  # The login card: its white form half and its pale illustration half.
  near ww 888 600 FFFFFF 6 && near ww 300 600 CCF0F5 12
}
# Centred on a screen that holds it; on a smaller one its title bar and buttons stay inside.
login_window_placed() {
  local x y w h
  read -r x y w h <<<"$1"
  if ((screen_w >= login_w && screen_h >= login_h)); then
    ((x == (screen_w - login_w + 1) / 2 && y == (screen_h - login_h) / 2 && w == login_w &&
      h == login_h))
  else
    ((x >= 0 && y >= 0 && x + w <= screen_w))
  fi
}
# button_enabled ANCHOR X Y, button_dimmed ANCHOR X Y
button_enabled() { near "$1" "$2" "$3" "$accent" 16; }
button_dimmed() { near "$1" "$2" "$3" 95E2EB 14; }
is_main_window() {
  [ "$(window_geometry)" = "0 0 $screen_w $screen_h" ] && near lt 8 28 "$accent" 10 &&
    ! is_masked
}
# A dialog's mask dims the page: the main window's page ground turns grey.
is_masked() { near cb 640 790 858788 12; }
is_exam_home() { is_main_window && button_enabled lt 60 199; }
# dialog_over_page ANCHOR X Y: the header dimmed and the dialog's white at the point.
dialog_over_page() { near lt 8 28 176B74 14 && near "$1" "$2" "$3" FFFFFF 10; }
is_paper_view() {
  is_main_window && near lt 60 77 F6F9FB 6 && button_enabled cb 700 756
}
is_chapter_practice() { is_main_window && near lt 60 77 F6F9FB 6 && near cb 620 755 5FA6C2 16; }
is_room_intro() { near ss 100 400 23A5CE 20 && near cm 400 300 FFFFFF 8; }
is_room_test() { near ct 640 60 229ECC 20 && near lt 200 400 FFFFFF 8; }
# Any page of the running test, whatever its part shows: the room's undimmed header.
is_room_page() { near ct 640 60 229ECC 20; }
room_masked() { near ct 640 60 12566E 20 && near lt 200 400 8A8A8A 14; }
# A dialog over the dimmed room: a white card of some size in the middle of the screen.
room_dialog_shown() {
  local found
  near ct 640 60 12566E 20 || return 1
  found=$(find_colour cm 460 300 820 560 FFFFFF 4) || return 1
  [ "$(echo "$found" | awk '{print $3}')" -gt 30000 ]
}
# The score band heads a column that stays centred on a wide window.
is_result_page() { is_main_window && near ct 100 200 "$accent" 12; }
result_or_award() { is_result_page || dialog_over_page cm 640 430; }
result_left() { is_paper_view || has_record_card; }
# The exam home with at least one record card: the grey 查看详情 pill of the first card.
has_record_card() {
  is_exam_home && ! near st 625 500 C9D6DA 10 && has_colour lt:st 30 440 640 540 F2F4F5 3
}
# Left of the label, which is white on the button.
main_button_enabled() { near rb 1040 742 "$accent" 18; }

# changed_since FILE ANCHOR X0 Y0 X1 Y1
changed_since() {
  local share
  at_box "${@:2}"
  share=$("${pixels[@]}" changed "$1" "$shot" "${box[@]}")
  awk -v s="$share" 'BEGIN{exit !(s > 0.02)}'
}
# moves_on ANCHOR X0 Y0 X1 Y1: the box changes within a second and a bit, as a running count does.
moves_on() {
  local before="$work/before-move.png"
  cp "$shot" "$before"
  sleep 1.2
  grab
  changed_since "$before" "$@"
}
# press_dialog_button stay|leave on a question over the main window: its accent button stays,
# the plain one about 120 px left of it leaves.
press_dialog_button() {
  local found left=0
  [ "$1" = leave ] && left=119
  found=$(find_colour cm 300 200 980 650 "$accent" 12) || return 1
  # shellcheck disable=SC2086
  set -- $found
  click - $(($1 - left)) "$2"
}

# ---------------------------------------------------------------------------------------------
# The walk

# The password the stand-in holds for 13900000001 once the walk has set one.
walk_password=walk-secret

log_in_with_password() {
  click ww 888 332
  type_text 13900000001
  click ww 888 409
  expect phone-accepted "the password panel for 13900000001" 10 button_dimmed ww 760 442 || return 1
  click ww 870 370
  type_text "$walk_password"
  expect password-typed "the password typed, 登录 enabled" 5 button_enabled ww 760 442 || return 1
  tap ww 888 442
  expect exam-home "the main window's exam home after logging in" 30 is_exam_home
}

walk_login_window() {
  expect login "the login window, logged out (phone form)" 60 is_login_window || return 1
  local geometry
  geometry=$(window_geometry)
  login_window_placed "$geometry" ||
    fault "step $current_step: the login window lies at $geometry (x y width height)," \
      "its title bar or buttons outside the ${size} screen"
  click ww 1105 158
  # The code's black modules (its size follows the length of the address it holds).
  expect qr-login "the QR-code login panel with its code" 10 has_colour ww 790 308 935 455 000000 ||
    return 1
  click ww 886 517
  expect phone-form "back on the phone form" 10 button_dimmed ww 760 409 || return 1
  # Without the consent ticked, 登录/注册 asks for it first.
  click ww 744 457
  click ww 888 332
  type_text 13900000001
  expect phone-typed "the phone typed, the consent unticked" 5 \
    eval 'button_enabled ww 760 409 && near ww 744 457 FFFFFF 6' || return 1
  click ww 888 409
  expect consent-dialog "the 服务协议及隐私保护 dialog" 10 eval 'near ww 888 600 8A8A8A 8 && near ww 500 470 FFFFFF 4' ||
    return 1
  click ww 762 455
  expect consent-given "the consent ticked by the dialog" 10 \
    eval 'is_login_window && has_colour ww 734 449 754 465 2BC5D6 12' || return 1
  click ww 888 409
  expect password-panel "the password panel (欢迎回来)" 10 button_dimmed ww 760 442 || return 1
  click ww 780 488
  expect code-panel "the code-login panel" 5 changed_since "$out/$current_step.png" ww 735 346 1042 394 ||
    return 1
  click ww 1000 370
  sleep 1
  click ww 840 370
  type_text 123456
  expect code-typed "the code asked for and typed, 登录 enabled" 5 button_enabled ww 760 442 || return 1
  click ww 1015 488
  expect forget-password "the forgotten-password panel" 10 button_dimmed ww 760 549 || return 1
  click ww 870 315
  type_text 13900000001
  click ww 1000 369
  sleep 1
  click ww 840 369
  type_text 123456
  click ww 860 424
  type_text walk-secret
  click ww 860 482
  type_text walk-secret
  expect forget-password-filled "the new password filled in, 确认 enabled" 5 \
    button_enabled ww 760 549 || return 1
  click ww 888 549
  expect password-reset "back on the phone form after the reset" 10 button_dimmed ww 760 409 ||
    return 1
  log_in_with_password
}

walk_exam_home() {
  click lt 120 410
  expect record-tips "the 测试记录说明 dialog" 10 dialog_over_page cm 420 440 || return 1
  press_accent_in cm 540 545 740 700 || return 1
  expect exam-home-again "the exam home, the dialog closed" 10 is_exam_home || return 1
  click rt 1142 329
  expect category-tips "the 温馨提示 dialog on the sound categories" 10 dialog_over_page cm 900 640 ||
    return 1
  press_accent_in cm 540 620 740 790 || return 1
  expect exam-home-again "the exam home, the dialog closed" 10 is_exam_home || return 1
  # 查看 of 常错字词: the statistics card shares the width with the fixed sound categories.
  local look
  look=$(find_colour lt:rt 600 325 880 350 "$accent" 12) || {
    fault "step $current_step: no 查看 beside 常错字词"
    return 1
  }
  # shellcheck disable=SC2086
  tap - $look
  expect frequent-words-guide "the frequent-word page with its guide" 10 dialog_over_page cm 530 420 ||
    return 1
  press_accent_in cm 460 500 820 640 || return 1
  expect frequent-words "the frequent-word page (常错字词)" 10 \
    eval 'is_main_window && near lt 60 77 F6F9FB 6' || return 1
  click ct 691 148
  expect collected-words "the collected-word tab (收藏字词)" 10 \
    changed_since "$out/$current_step.png" ct 540 130 740 180 || return 1
  click lt 50 77
  expect exam-home-back "back on the exam home" 10 is_exam_home
}

open_user_menu() {
  click rt 1120 28
  expect "$1" "$2" 5 near rt 850 45 FFFFFF 6
}

walk_account_dialogs() {
  local before="$work/header-before.png"
  grab
  cp "$shot" "$before"
  open_user_menu user-menu "the user menu from the header" || return 1
  click rt 900 56
  expect change-name "the change-name dialog" 10 dialog_over_page cm 460 430 || return 1
  click cm 640 380
  key ctrl+a
  type_text "Walker 01"
  grab
  save change-name-typed "the new name typed"
  click cm 792 456
  expect name-changed "the header with the new name" 10 is_main_window || return 1
  if ! changed_since "$before" rt 1040 10 1170 50; then
    fault "step $current_step: the header still shows the old name"
  fi
  # The phone logged in with shows in place of "绑定手机号".
  open_user_menu user-menu-renamed "the user menu with the new name and the phone" || return 1
  click rt 900 126
  expect set-password "the set-password dialog" 10 dialog_over_page cm 460 540 || return 1
  click cm 790 299
  sleep 1
  click cm 580 299
  type_text 123456
  click cm 600 406
  type_text walk-secret-2
  click cm 600 489
  type_text walk-secret-2
  grab
  save set-password-filled "the code and the new password filled in"
  click cm 792 566
  expect password-set "the page after setting the password" 10 is_main_window || return 1
  # The stand-in keeps it: the next login asks for this one.
  walk_password=walk-secret-2
}

walk_paper_view() {
  tap lt 113 199
  expect paper-view "the paper view (立即测试)" 30 is_paper_view || return 1
  click cb 534 756
  expect test-preview "the 考试流程 preview dialog" 10 near cm 640 690 F6F9FB 6 || return 1
  click cm 1106 92
  expect paper-view-again "the paper view, the preview closed" 10 is_paper_view || return 1
  click rb 1157 756
  expect audio-check "the audio check dialog" 10 near cm 290 600 F5F8FA 6 || return 1
  click cm 651 498
  expect audio-check-playing "the audio check playing its sample" 10 near cm 640 300 22D77D 30 ||
    return 1
  click cm 651 567
  expect audio-check-recording "the audio check recording" 25 has_colour cm 370 545 560 597 "$accent" 10 ||
    return 1
  expect audio-check-submit "the audio check, 提交 enabled" 30 button_enabled cm 840 579 || return 1
  click cm 900 579
  expect audio-check-passed "the audio check's verdict" 10 button_enabled cm 600 498 || return 1
  click cm 651 498
  expect paper-view-after-check "the paper view, the check closed" 10 is_paper_view || return 1
  click ct 746 158
  expect paper-locked "the paper locked (its lock icon closed)" 5 \
    changed_since "$out/$current_step.png" ct 734 146 758 170 || return 1
  click ct 746 158
  sleep 1
  click st 1042 318
  # Right of the knob, which has moved left: the switch's grey track.
  expect frequent-marks-off "the paper without the frequent-error marks (常错字词 off)" 5 \
    near st 1052 318 D5DDDE 20 || return 1
  click st 1042 318
  sleep 1
  click rt 1224 216
  expect hint-closed "the paper view, its hint closed" 5 eval 'is_paper_view && near rt 1224 216 FFFFFF 4' ||
    return 1
  at cm 640 500
  xdotool mousemove "$at_x" "$at_y"
  xdotool click --repeat 15 --delay 50 5
  expect paper-scrolled "the paper's passage and topics, the back-to-top icon shown" 5 \
    has_colour rb 1200 730 1250 780 "$accent" 20 || return 1
  tap_widget --name backToTop || return 1
  expect paper-top "the paper view back at its top" 5 eval 'is_paper_view && ! has_colour rb 1200 730 1250 780 "$accent" 20' ||
    return 1
  click ct 670 158
  sleep 2
  local beneath="$out/$current_step.png"
  expect paper-picker "the paper picker (更换)" 10 near ct 600 200 FFFFFF 6 || return 1
  # The picker lists the papers under its tabs; a list area showing the page beneath is empty.
  if ! changed_since "$beneath" ct 500 260 740 580; then
    fault "step $current_step: the paper picker (更换) lists no papers: below its 26新纲考题 tab" \
      "its panel is see-through and shows the paper view beneath it"
  fi
  tap ct 615 621
  expect random-paper "the paper view after 随机试题, the picker closed" 10 \
    eval 'is_paper_view && changed_since "$out/$current_step.png" ct 480 190 750 650' || return 1
  click rt 1195 158
  expect chapter-practice "chapter practice (试题练习)" 30 is_chapter_practice || return 1
  click lb 130 673
  sleep 0.5
  grab
  save chapter-practice-playing "chapter practice, the paper's audio started"
  click lt 50 77
  expect paper-view-back "back on the paper view" 10 is_paper_view
}

# Waits for the main button of the exam room to be usable and presses it; false when it never was.
press_main_button_within() {
  local until=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$until" ]; do
    app_alive || return 1
    grab
    if is_room_page && main_button_enabled; then
      click rb 1137 742
      return 0
    fi
    sleep 1
  done
  return 1
}

# press_accent_in ANCHOR X0 Y0 X1 Y1 presses the accent-coloured button in that box: a dialog's
# height follows its text, so its button is found rather than placed.
press_accent_in() {
  local found
  found=$(find_colour "$@" "$accent" 12) || return 1
  # shellcheck disable=SC2086
  set -- $found
  click - "$1" "$2"
}
# Presses the first button of the accent colour in a dialog of the exam room.
press_room_dialog_button() { press_accent_in cm 440 420 840 640; }

# The exam room's 录音 bar counts the seconds recorded beside it ("您已录制00分12秒").
part_recording() {
  is_room_page && widget_box --matches '^您已录制' &&
    moves_on - "${box[0]}" "${box[1]}" "${box[2]}" "${box[3]}"
}

# 退出 while the passage part records, then Esc on its question: the question closes and the part
# goes on recording.
walk_exit_escaped() {
  expect section3-recording "section 3 recording the passage" 90 part_recording || return 1
  click rb 949 741
  expect section3-exit "the exit question (确定现在退出考试吗?) over section 3" 10 room_dialog_shown ||
    return 1
  key Escape
  expect section3-escaped "section 3 recording again after Esc on the exit question" 60 \
    eval '! room_masked && part_recording'
}

walk_exam_room() {
  grab
  if ! is_paper_view; then
    tap lt 113 199
    expect paper-view-for-room "the paper view" 30 is_paper_view || return 1
  fi
  # In, and out again by 退出考试 before the exam begins.
  tap cb 745 756
  expect room-entered "the exam room: 考生登录" 20 is_room_intro || return 1
  click cm 570 558
  expect room-left "back on the paper view after 退出考试" 15 is_paper_view || return 1
  tap cb 745 756
  expect room-login "the exam room again: 考生登录" 20 is_room_intro || return 1
  click cm 709 558
  expect room-verification "the exam room: 考试验证" 10 changed_since "$out/$current_step.png" cm 300 420 980 520 ||
    return 1
  click cm 709 560
  expect room-personal-info "the exam room: 个人信息" 10 changed_since "$out/$current_step.png" cm 300 280 980 480 ||
    return 1
  click cm 709 534
  expect sound-check-waiting "the sound check waiting for its cue" 15 is_room_test || return 1
  expect sound-check-recording "the sound check recording" 30 has_colour lb 90 697 670 748 "$accent" 10 ||
    return 1
  if ! wait_quietly 45 room_dialog_shown; then
    save sound-check-verdict "the sound check's verdict dialog (试音成功)"
    if ! app_alive; then
      fault "step $current_step: the program exited with status $app_status"
    elif room_masked; then
      fault "step $current_step: after the sound check the exam room dims the page for its" \
        "verdict dialog but no dialog shows and no click or key gets through; the exam cannot go on"
    else
      fault "step $current_step: no verdict dialog after the sound check"
    fi
    return 1
  fi
  save sound-check-verdict "the sound check's verdict dialog (试音成功)"
  press_room_dialog_button || {
    fault "step $current_step: the verdict dialog has no 确定 button to press"
    return 1
  }
  expect section1 "section 1 (读单音节字词)" 30 is_room_page || return 1
  local part
  for part in 1 2 3; do
    check_time
    # Section 1 waits out its preparation and the first seconds of reading; section 2 may run to its
    # 2:30 limit, section 3 moves on once "下一题" is usable.
    if [ "$part" -eq 3 ]; then
      walk_exit_escaped || return 1
    fi
    press_main_button_within 200 || {
      grab
      save "section$part-stuck" "section $part, its main button never usable"
      fault "step $current_step: section $part's main button never became usable"
      return 1
    }
    sleep 2
    grab
    save "section$part-done" "section $part finished with its main button"
  done
  # Section 4: the topic choice takes taps only after its first 13 seconds; a paper with one
  # topic shows it already chosen.
  expect topic-choice "section 4, the topics to choose from" 30 widget_at --name topicOption ||
    return 1
  sleep 14
  widget_at --name topicOption --first || return 1
  click - "$at_x" "$at_y"
  expect topic-prepare "section 4, the chosen topic's preparation" 10 \
    changed_since "$out/$current_step.png" lt 194 300 706 600 || return 1
  # Preparation and the count-down: about 40 s, then the talk records.
  sleep 45
  expect topic-speaking "section 4, speaking on the topic" 20 is_room_page || return 1
  sleep 20
  press_main_button_within 30 || {
    fault "step $current_step: 提交试卷 never became usable while speaking"
    return 1
  }
  expect topic-too-short "the 命题说话有效时长过短 dialog" 10 room_dialog_shown || return 1
  press_room_dialog_button || return 1
  expect exam-result "the exam's result page with its score" 180 result_or_award || return 1
  # A first exam is rewarded with points over the result page.
  if dialog_over_page cm 640 430; then
    click cm 640 510
    expect result-award-taken "the result page once the points are taken (收下奖励)" 10 \
      is_result_page || return 1
  fi
  sleep 2
  grab
  save result-analysis "the result page's 测试分析"
  # The tabs sit under the score band; the second one is 错误分析.
  click ct 690 345
  sleep 2
  grab
  save result-errors "the result page's 错误分析"
  # Back leads to the exam home, through the paper view when the room was opened from it.
  click lt 50 77
  expect result-left "the page below the result" 20 result_left || return 1
  if is_paper_view; then
    click lt 50 77
  fi
  expect exam-home-record "the exam home with the exam's record card" 20 has_record_card ||
    return 1
  # The first record card: its details, then its delete dialog, cancelled.
  local details
  details=$(find_colour lt:st 30 440 640 540 F2F4F5 3) || {
    fault "step $current_step: no 查看详情 on the record card"
    return 1
  }
  # shellcheck disable=SC2086
  set -- $details
  click - "$1" "$2"
  expect record-details "the record's result page" 30 is_result_page || return 1
  click lt 50 77
  expect exam-home-records "back on the exam home" 20 is_exam_home || return 1
  # The bin lies 54 px left of the centre of 查看详情.
  click - $(($1 - 54)) "$2"
  expect delete-record "the delete-record dialog" 10 is_masked || return 1
  # 取消 sits 93 px left of 删除, both at the dialog's right.
  local remove
  remove=$(find_colour cm 440 300 840 600 "$accent" 12) || {
    fault "step $current_step: the delete-record dialog has no 删除 button"
    return 1
  }
  # shellcheck disable=SC2086
  set -- $remove
  click - $(($1 - 93)) "$2"
  expect delete-cancelled "the exam home, the record kept" 10 has_record_card
}

# The header's tabs, their middles in tab order: 个人中心, 机考, 任务, 练习, 学习, 常用800句, 学校专属.
tab_x=(222 312 386 448 510 592 689)
# The tab is current: its white mark on the header's lower edge, with no dialog over the window.
tab_shown() { is_main_window && near lt "${tab_x[$1]}" 54 FFFFFF 12; }
# A page opened over a tab's root: the content below the header changed, the tab still current.
page_opened() { tab_shown "$1" && changed_since "$2" lt:rb 0 60 1280 800; }
scroll_page() {
  at cm 640 600
  xdotool mousemove "$at_x" "$at_y"
  for _ in $(seq 1 "$2"); do
    xdotool click "$1"
    sleep 0.15
  done
  sleep 1
}
open_tab() {
  tap lt "${tab_x[$1]}" 28
  expect "$2" "$3" 20 tab_shown "$1"
}

# The compare course from the practice tab's 易错对比语音学习: its list and one pair's lesson.
walk_compare_course() {
  local practice_root=$1
  # Clicked once: a tap repeated while the list opens would land on one of its lessons.
  widget_at --text 全部 --near 易错对比语音学习 || return 1
  click - "$at_x" "$at_y"
  expect compare-list "the compare course (易错音训练) from 全部" 15 page_opened 3 "$practice_root" ||
    return 1
  tap lt 280 410
  expect compare-lesson "the z-zh lesson of the compare course" 15 \
    changed_since "$out/$current_step.png" lt:rb 0 100 1280 800 || return 1
  click lt 50 77
  sleep 1.5
  click lt 50 77
  expect compare-left "back on the practice tab" 15 \
    eval 'tab_shown 3 && ! changed_since "$practice_root" lt:rb 0 60 1280 800'
}

# 综合训练 from the scrolled practice tab: the setup dialog, five groups read and scored, and the
# result page. A group's recording can be stopped once a good part of its time has passed.
basic_guide_shown() { near lt 8 28 0B353A 14 && near lt 130 230 FFFFFF 6; }
basic_group_ready() { is_main_window && near cb 645 660 "$accent" 20; }
# 综合训练 from the scrolled practice tab, its steps named after PREFIX: the setup dialog and the
# guide, which shows only the first time, to group 1 ready to record.
open_basic_training() {
  tap_widget --text 综合训练 || return 1
  expect "$1-setup" "the 综合训练 setup dialog" 10 dialog_over_page cm 440 230 || return 1
  tap cm 693 692
  expect "$1-guide" "the basic-training test, with its guide the first time" 20 \
    eval 'basic_guide_shown || basic_group_ready' || return 1
  if basic_guide_shown; then
    click lt 180 350
  fi
  expect "$1-ready" "group 1 of 5, ready to record" 10 basic_group_ready
}

walk_basic_training() {
  open_basic_training basic || return 1
  local group
  for group in 1 2 3 4 5; do
    check_time
    read_group_model_audio
    click cb 640 676
    sleep 3
    grab
    save "basic-group$group-recording" "basic training, group $group recording"
    sleep 18
    click cb 640 676
    sleep 2
    grab
    save "basic-group$group-scored" "basic training, group $group scored"
    # The next group comes after a count-down of 5 s and its own loading, slower on a busy
    # machine; a click before it would start nothing and put the clicks out of step.
    sleep 9
  done
  restore_words_clip
  expect basic-result "the basic-training result page" 40 \
    eval 'is_main_window && near st 900 290 F9FBFC 3' || return 1
  click lt 50 77
  expect basic-left "back on the practice tab" 15 tab_shown 3
}

# The tongue-twister course (绕口令 去训练): a twister's study page, its timed test and result.
# The test records for as long as the learner reads: it is still recording after 8 s.
walk_tongue_twister() {
  tap_widget --text 去训练 --near 快读慢练绕口令 || return 1
  expect twister-course "the tongue-twister course (绕口令)" 15 page_opened 3 "$1" || return 1
  tap_widget --contains 吃葡萄 || return 1
  expect twister-study "the study page of 吃葡萄" 15 near cb 640 700 "$accent" 20 || return 1
  tap cb 640 700
  expect twister-test "the tongue-twister test (计时训练)" 15 \
    changed_since "$out/$current_step.png" lt:rb 0 100 1280 800 || return 1
  click cb 718 734
  sleep 8
  grab
  save twister-recording "the tongue-twister test still recording after 8 s"
  # The red 结束 button shows while it records.
  if near cb 670 734 FF5259 20; then
    click cb 718 734
  else
    fault "step $current_step: the tongue-twister test stopped recording by itself within 8 s"
  fi
  expect twister-scored "the tongue-twister result" 30 \
    eval 'dialog_over_page cm 640 420 || (is_main_window && near lt 56 165 "$accent" 20)' || return 1
  if dialog_over_page cm 640 420; then
    click cm 640 510
    expect twister-result "the tongue-twister result once the points are taken" 10 \
      eval 'is_main_window && near lt 56 165 "$accent" 20' || return 1
  fi
  click lt 50 77
  sleep 1.5
  click lt 50 77
  sleep 1.5
  click lt 50 77
  expect twister-left "back on the practice tab" 15 tab_shown 3
}

# 朗读短文 (去训练) from the scrolled practice tab: the passage course, a passage with its pinyin
# and reading, its test read for some seconds and handed in, and the scored result.
walk_passage_test() {
  scroll_page 5 12
  tap sb 383 741
  expect passage-course "the passage course (朗读短文)" 15 page_opened 3 "$1" || return 1
  tap lt 90 345
  expect passage-study "the passage 作品1号 with its pinyin and player" 15 \
    near cb 640 747 "$accent" 20 || return 1
  tap cb 640 747
  expect passage-test "the passage test (测试评分) preparing" 15 near cb 560 697 "$accent" 20 || return 1
  sleep 8
  grab
  save passage-recording "the passage test recording"
  sleep 6
  click cb 807 697
  # The result's player at the bottom left, beside the white triangle of its play button.
  expect passage-scored "the passage test's result" 40 \
    eval 'dialog_over_page cm 520 480 || (is_main_window && near lb 40 754 "$accent" 20)' || return 1
  if dialog_over_page cm 520 480; then
    click cm 640 510
    expect passage-result "the passage test's result once the points are taken" 10 \
      eval 'is_main_window && near lb 40 754 "$accent" 20' || return 1
  fi
  click lt 50 77
  sleep 1.5
  click lt 50 77
  expect passage-course-scored "the passage course after the test" 15 tab_shown 3 || return 1
  click lt 50 77
  expect passage-left "back on the practice tab" 15 tab_shown 3
}

# 开始练习 on the sentence-800 tab: today's round read through, each sentence recorded and
# scored, a tab change refused through the leave dialog on the way, the round handed in with
# 提交 and its result page, then back on the tab. A sentence is scored once its card above the
# buttons changes (the score and the coloured characters); > moves on only after that.
walk_sentence_round() {
  local root=$1 sentence recording="$work/sentence-recording.png"
  # Clicked once: a tap repeated while the round opens would land on its 提交.
  click cb 640 742
  expect sentence-round "a sentence-800 round (开始练习): 练习进度 1/20" 20 page_opened 5 "$root" ||
    return 1
  for sentence in $(seq 1 20); do
    check_time
    click cb 639 590
    sleep 4
    grab
    cp "$shot" "$recording"
    [ "$sentence" -eq 1 ] && save sentence-recording "the round's first sentence recording"
    click cb 639 590
    expect "sentence$sentence-scored" "the round's sentence $sentence of 20 scored" 30 \
      eval 'tab_shown 5 && changed_since "$recording" ct:cb 100 200 1180 500' || return 1
    if [ "$sentence" -eq 1 ]; then
      # Leaving a round asks first; 继续练习 keeps the round and its recordings.
      tap lt "${tab_x[1]}" 28
      expect sentence-leave "the round's leave dialog on a tab change" 10 \
        dialog_over_page cm 640 400 || return 1
      click cm 748 449
      expect sentence-stayed "the round kept after 继续练习" 10 tab_shown 5 || return 1
    fi
    [ "$sentence" -eq 20 ] && break
    click rt 1213 302
    sleep 1.5
  done
  # 提交 takes the accent once every sentence is scored; left of its white label.
  expect sentence-submit "the round read through, 提交 enabled" 10 button_enabled cb 580 716 ||
    return 1
  click cb 640 716
  expect sentence-result "the round's result page (恭喜你完成今日句子训练)" 30 \
    eval 'tab_shown 5 && changed_since "$out/$current_step.png" lt:rb 0 60 1280 800' || return 1
  scroll_page 5 8
  grab
  save sentence-review "the result page scrolled: 练习回顾, the round's sentences with their scores"
  click lt 50 77
  expect sentence-left "back on the sentence-800 tab after the round" 20 \
    eval 'tab_shown 5 && ! changed_since "$root" lt:rt 40 120 1000 260'
}

# Every tab from the header, and in each a page the learner opens from it. A tab left with a
# page open over its root comes back at its root.
walk_tabs() {
  local root
  open_tab 0 tab-mine "the personal centre tab (个人中心): figures, score curve, tone rings, messages" ||
    return 1
  scroll_page 5 6
  grab
  save mine-charts "the personal centre scrolled: pronunciation radar and task statistics"
  scroll_page 5 8
  grab
  save mine-records "the personal centre's training records and points statistics"
  root=$out/$current_step.png
  tap_widget --text 查看全部 || return 1
  expect mine-all-records "the personal centre's 查看全部: all training records" 15 page_opened 0 "$root" ||
    return 1
  click lt 50 77
  expect mine-back "back on the personal centre" 15 page_opened 0 "$out/$current_step.png" || return 1
  scroll_page 4 20
  tap_widget --text 全部 --near 成绩曲线 || return 1
  expect mine-curve-all "the score curve's 全部: the exam tab" 15 tab_shown 1 || return 1

  open_tab 2 tab-task "the task tab (任务): the task counts and the week's tasks" || return 1
  root=$out/$current_step.png
  tap_widget --text 查看点评 --first || return 1
  expect task-comment "the week's task comment (查看点评)" 10 changed_since "$root" lt:rt 400 353 1250 473 ||
    return 1
  key Escape
  sleep 1
  tap_widget --text 去完成 --first || return 1
  expect task-exam "a task's exam (去完成): the paper view on the task tab" 20 page_opened 2 "$root" ||
    return 1

  open_tab 3 tab-training "the practice tab (练习), the task tab left at its root" || return 1
  root=$out/$current_step.png
  # Clicked once: a tap repeated while the table opens would land on one of its cells.
  click lt 230 220
  expect training-syllables "the syllable table (零基础教学) from the practice tab" 20 \
    page_opened 3 "$root" || return 1
  click lt 50 77
  expect training-root "back on the practice tab" 15 eval 'tab_shown 3 && ! changed_since "$root" lt:rb 0 60 1280 800' ||
    return 1
  walk_compare_course "$root" || return 1
  scroll_page 5 12
  grab
  save training-scrolled "the practice tab scrolled: basic training and the course tabs"
  walk_basic_training || return 1
  walk_tongue_twister "$out/$current_step.png" || return 1
  walk_passage_test "$out/$current_step.png" || return 1

  open_tab 4 tab-study "the study tab (学习): basic courses and expert videos" || return 1
  root=$out/$current_step.png
  tap lt 116 177
  expect study-course "a video course from the study tab" 20 page_opened 4 "$root" || return 1

  open_tab 6 tab-school "the school data tab (学校专属): school courses and trainings" || return 1
  root=$out/$current_step.png
  tap_widget --text 去训练 --first || return 1
  expect school-training "a school training (去训练)" 20 page_opened 6 "$root" || return 1

  open_tab 5 tab-sentence "the sentence-800 tab (常用800句): statistics and today's sentences" ||
    return 1
  walk_sentence_round "$out/$current_step.png" || return 1
  open_tab 1 tab-exam "the exam tab again, after the sentence round" && expect exam-home-again \
    "the exam home on the exam tab" 10 is_exam_home
}

# The practice tab at its root, scrolled to the course cards; reached through another tab, as a
# tab left with a page open comes back at its root.
practice_root=$work/practice-courses.png
open_practice_courses() {
  click lt "${tab_x[1]}" 28
  wait_quietly 10 tab_shown 1
  open_tab 3 "$1" "$2" || return 1
  scroll_page 5 12
  grab
  cp "$shot" "$practice_root"
}

# The topic lesson has loaded: no spinner over its topic, its title beside 更换, tips on the left.
topic_lesson_loaded() {
  is_main_window && ! has_colour cm 812 398 850 416 "$accent" 12 &&
    has_colour ct 540 145 640 175 203D40 40 && has_colour lt 50 300 390 600 203D40 60
}

# 命题说话 (去训练): a lesson shows its title, tips and topic, and its 更换 lists the topics.
walk_topic_lesson() {
  open_practice_courses topic-tab "the practice tab before 命题说话" || return 1
  tap sb 792 741
  expect topic-course "the topic-talk course (命题说话)" 15 page_opened 3 "$practice_root" ||
    return 1
  # Clicked once: a tap repeated while the lesson loads would land on its tips.
  click lt 90 345
  expect topic-lesson "the lesson 我的一天 with its title, tips and topic" 30 topic_lesson_loaded ||
    return 1
  local change
  change=$(find_colour ct 540 140 760 180 "$accent" 30) || {
    fault "step $current_step: no 更换 on the topic lesson"
    return 1
  }
  # shellcheck disable=SC2086
  click - $change
  # The picker opens under 更换, its title 选择试题 over the topics; a list area that still shows
  # the page beneath is empty.
  expect topic-picker "the topics listed by 更换" 10 \
    eval 'changed_since "$out/$current_step.png" ct 510 192 790 230 &&
      changed_since "$out/$current_step.png" ct 525 235 755 380 &&
      has_colour ct 525 235 755 380 203D40 60'
}

# The lesson test records: its bar has turned from the grey of the preparation to the accent,
# and the count-down beside it runs.
test_recording() { is_main_window && near cb 825 697 "$accent" 16 && moves_on cb 478 686 506 708; }

# lesson_page_again COURSE_PNG: the page a lesson test was opened from, with no dialog over it:
# the study page with its 测试评分, or the course's lesson list.
lesson_page_again() {
  tab_shown 3 && { near cb 600 747 "$accent" 20 || ! changed_since "$1" lt:rb 0 60 1280 800; }
}

# 单音节字词 (去训练): a lesson's test left by 返回 while it records. Its question holds the test:
# the count-down stands still behind it; staying goes on, 退出考试 drops the test with no result
# and no points.
walk_lesson_test_left() {
  open_practice_courses lesson-tab "the practice tab before 单音节字词" || return 1
  tap sb 383 604
  expect lesson-course "the single-syllable course (单音节字词)" 15 page_opened 3 "$practice_root" ||
    return 1
  local course=$out/$current_step.png
  tap lt 110 395
  expect lesson-study "the lesson 声母 b p m f with 测试评分" 15 near cb 600 747 "$accent" 20 ||
    return 1
  # Clicked once: a tap repeated while the test prepares would land below its bar.
  click cb 640 747
  expect lesson-recording "the lesson's test recording" 20 test_recording ||
    return 1
  sleep 2
  click lt 50 77
  expect lesson-leave "the test's question (确定现在退出考试?) on 返回" 10 \
    dialog_over_page cm 640 400 || return 1
  local asked=$out/$current_step.png
  sleep 4
  grab
  save lesson-leave-held "the test's question 4 s on"
  if changed_since "$asked" cb 478 686 506 708; then
    fault "step $current_step: the test's count-down ran on behind its question"
  fi
  press_dialog_button stay || {
    fault "step $current_step: the test's question has no button to stay"
    return 1
  }
  # Staying may take the test again from its preparation, which starts within a moment.
  sleep 3
  expect lesson-stayed "the test going on after 继续考试" 20 test_recording ||
    return 1
  sleep 2
  click lt 50 77
  expect lesson-leave-again "the test's question on 返回 again" 10 dialog_over_page cm 640 400 ||
    return 1
  press_dialog_button leave
  expect lesson-left "退出考试: the lesson's page again, with no result and no points" 15 \
    lesson_page_again "$course" || return 1
  # A result and its points would come with the scoring, some seconds on.
  sleep 6
  grab
  save lesson-left-settled "the lesson's page 6 s after leaving its test"
  lesson_page_again "$course" ||
    fault "step $current_step: the test left by 退出考试 still brought a result or points"
}

# A tab change while a basic training records asks first: staying keeps the training, 返回 asks
# again and leaving ends it.
walk_training_tab_change() {
  open_practice_courses training-tab "the practice tab before 综合训练" || return 1
  open_basic_training training || return 1
  click cb 640 676
  sleep 3
  grab
  save training-recording "a basic training's group 1 recording"
  local recording=$out/$current_step.png
  click lt "${tab_x[1]}" 28
  expect training-tab-asked "the training's question on a tab change" 10 \
    dialog_over_page cm 640 400 || return 1
  press_dialog_button stay || {
    fault "step $current_step: the training's question has no button to stay"
    return 1
  }
  expect training-stayed "the training kept after staying, its words the same" 10 \
    eval 'tab_shown 3 && ! changed_since "$recording" lt:rt 110 190 1170 435' || return 1
  click lt 50 77
  expect training-back-asked "the training's question on 返回" 10 dialog_over_page cm 640 400 ||
    return 1
  press_dialog_button leave
  expect training-left "the practice tab after leaving the training" 15 tab_shown 3
}

walk_log_out() {
  open_user_menu user-menu-logout "the user menu before logging out" || return 1
  click rt 900 196
  expect logged-out "the login window after logging out" 20 is_login_window
}

# The agreements open in a web page dialog over the window: the step's name and description,
# then the point that opens it.
walk_web_page() {
  local name=$1 description=$2
  click "${@:3}"
  sleep 3
  expect "$name" "$description" 20 eval '! is_login_window && ! is_main_window' || return 1
  key Escape
}

# The header's close button asks first, then ends the program with success.
walk_close() {
  click rt 1257 28
  expect quit-dialog "the 确定要退出 dialog of the close button" 10 dialog_over_page cm 470 400 || return 1
  click cm 772 443
  local until=$((SECONDS + 15))
  while app_alive && [ "$SECONDS" -lt "$until" ]; do
    sleep 0.5
  done
  grab
  save closed "the screen once the program has ended"
  if app_alive; then
    fault "step $current_step: the program still runs 15 s after 退出"
    return 1
  fi
  if [ "$app_status" -ne 0 ]; then
    fault "step $current_step: 退出 ended the program with status $app_status"
    return 1
  fi
  app_pid=""
}

run_segment() {
  check_time
  local name=$1
  shift
  if ! "$@"; then
    log "segment '$name' stopped at step $current_step"
    return 1
  fi
}

# Puts the program back on the exam home after a segment left it stuck.
restart_logged_in() {
  stop_app
  start_app
  expect login-restarted "the login window after restarting the program" 60 is_login_window &&
    log_in_with_password
}

start_xvfb
start_standin
make_clip
prepare_run_folder
log "screenshots go to $out; temporary folder $work"
start_app

run_segment "login window" walk_login_window || die "could not log in; the walk cannot go on"
run_segment "exam home" walk_exam_home || restart_logged_in || die "could not log in again"
run_segment "account dialogs" walk_account_dialogs || restart_logged_in || die "could not log in again"
run_segment "paper view" walk_paper_view || restart_logged_in || die "could not log in again"
if ! run_segment "exam room" walk_exam_room; then
  restart_logged_in || die "could not log in again"
fi
run_segment "tabs" walk_tabs || restart_logged_in || die "could not log in again"
run_segment "topic lesson" walk_topic_lesson || restart_logged_in || die "could not log in again"
run_segment "lesson test left" walk_lesson_test_left || restart_logged_in ||
  die "could not log in again"
run_segment "training and a tab change" walk_training_tab_change || restart_logged_in ||
  die "could not log in again"
run_segment "log-out" walk_log_out || true
if app_alive && is_login_window; then
  run_segment "privacy policy" walk_web_page privacy-policy \
    "the privacy policy's web page dialog (login window)" ww 1007 457 || true
fi
stop_app
start_app
if expect login-restarted "the login window after restarting the program" 60 is_login_window; then
  run_segment "user agreement" walk_web_page user-agreement \
    "the user agreement's web page dialog (login window)" ww 903 457 || true
fi
if restart_logged_in && open_user_menu user-menu-privacy "the user menu before 隐私政策"; then
  run_segment "privacy policy from the menu" walk_web_page menu-privacy-policy \
    "the privacy policy's web page dialog (user menu)" rt 900 161 || true
fi
if restart_logged_in; then
  run_segment "close" walk_close || true
fi

log "walk took ${SECONDS}s over $step_number steps"
printf '%s\n' "${steps[@]}"
if [ ${#faults[@]} -gt 0 ]; then
  printf '\nFAULTS (%d):\n' "${#faults[@]}"
  printf ' - %s\n' "${faults[@]}"
  exit 1
fi
log "every step showed what it should"
