#!/bin/sh
# Makes the app's short sound assets with sox and ffmpeg: the exam's cue tone and the one-second
# pause put between joined clips. Run again after changing a sound; the results are committed.
set -eu
assets="$(dirname "$0")/../app/assets/audio"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

toMp3() {
    ffmpeg -v error -y -i "$1" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 64k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$2"
}

mkdir -p "$assets/real_mode_exam" "$assets/interval"
# The cue: a 0.3 s tone of 1 kHz with short fades, so it neither clicks nor startles.
sox -n -r 16000 -c 1 -b 16 "$work/du.wav" synth 0.3 sine 1000 fade t 0.01 0.3 0.05 gain -6
toMp3 "$work/du.wav" "$assets/real_mode_exam/du.mp3"
sox -n -r 16000 -c 1 -b 16 "$work/1s.wav" trim 0 1
toMp3 "$work/1s.wav" "$assets/interval/1s_64bit.mp3"
