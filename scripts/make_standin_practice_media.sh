#!/bin/sh
# Makes the stand-in content host's practice media and the packaged model pronunciations of the
# weak-sound practice: the papers' model readings and the regional sets' voice files. Run again
# after changing a list; the results are committed.
set -eu
root="$(dirname "$0")/.."
content="$root/standins/services/data/content"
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

# item as the app names it, then what espeak-ng reads for it
for sound in "zh:zhi1" "ch:chi1" "sh:shi1" "r:ri4" "z:zi1" "c:ci1" "s:si1" "n:ne4" "l:le4" \
             "an:an1" "ang:ang1" "en:en1" "eng:eng1" "in:yin1" "ing:ying1" "v:yu2" "lv:lv4"; do
    name="${sound%%:*}"
    speak "${sound#*:}" "$work/$name.wav"
    mp3 "$work/$name.wav" "$raw/$name.mp3"
done

# the model reading of paper n of a set: its number read out
reading() {  # folder, count
    mkdir -p "$1"
    n=1
    while [ "$n" -le "$2" ]; do
        speak "shi4 juan4 $n" "$work/reading.wav"
        mp3 "$work/reading.wav" "$1/$n.mp3"
        n=$((n + 1))
    done
}
reading "$content/zeltest/test_machine/v3" 10
# the desktop practice reads the default papers' readings from the pc folder
reading "$content/zeltest/test_machine/pc/v3" 10
reading "$content/regionMachineTest/new251209/hunan/v2/voice" 3
reading "$content/regionMachineTest/new251209/guangdong/v1/voice" 2
