#!/bin/bash
# Makes the compare course's letter sounds packaged with the app that the practice media script
# does not make. Run again after changing the list; the results are committed.
set -eu
root="$(dirname "$0")/.."
raw="$root/app/assets/audio/compare_course/raw"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$raw"

speak() {  # text, wav
    espeak-ng -v cmn-latn-pinyin -s 140 -w "$2" "$1"
}

mp3() {  # wav, mp3
    ffmpeg -v error -y -i "$1" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$2"
}

# file letter, then what espeak-ng reads for it
letters="y:yi1 j:ji1 q:qi1 x:xi1 h:he1 f:fo1 e:e1 o:o1 ai:ai1 ei:ei1 ao:ao1 ou:ou1 ie:ye1
         ve:yue1 ian:yan1 iang:yang1 uan:wan1 uang:wang1 uen:wen1 ueng:weng1 ong:hong1
         vn:yun1 iong:yong1"
for sound in $letters; do
    speak "${sound#*:}" "$work/${sound%%:*}.wav"
    mp3 "$work/${sound%%:*}.wav" "$raw/${sound%%:*}.mp3"
done
