#!/bin/sh
# Makes the stand-in content host's background music: two short synthesised tracks, shorter
# than a reading so that mixing has to loop them. Run again after changing a track; the results
# are committed.
set -eu
root="$(dirname "$0")/.."
music="$root/standins/services/data/content/zel/music"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$music"

track() {  # name, sox synth arguments...
    name="$1"
    shift
    sox -n -r 16000 -c 1 -b 16 "$work/$name.wav" "$@"
    ffmpeg -v error -y -i "$work/$name.wav" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$music/$name.mp3"
}

# a soft chord, then a plucked arpeggio; about a second each
track light synth 1.2 sine 262 sine 330 sine 392 fade q 0.1 1.2 0.3 gain -12
track piano synth 0.3 pluck 392 : synth 0.3 pluck 494 : synth 0.4 pluck 587 gain -10
