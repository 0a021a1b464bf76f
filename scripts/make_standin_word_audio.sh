#!/bin/sh
# Makes the stand-in content host's word audio: each word spoken by espeak-ng's Mandarin voice,
# named by its pinyin with tone numbers as the app asks for it. Run again after changing the
# list; the results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/v5/new"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

# name, then the syllables as espeak-ng reads them
for word in "ni3hao3:ni3 hao3" "zhong1guo2:zhong1 guo2" "lv4:lv4" "xue2xi2:xue2 xi2" \
            "peng2you3:peng2 you3"; do
    name="${word%%:*}"
    espeak-ng -v cmn-latn-pinyin -s 140 -w "$work/$name.wav" "${word#*:}"
    ffmpeg -v error -y -i "$work/$name.wav" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/$name.mp3"
done
