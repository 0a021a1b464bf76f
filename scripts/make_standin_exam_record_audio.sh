#!/bin/sh
# Makes the recordings of the stand-in's two seeded mock-exam records, one per part, named as the
# record pages ask for them: the record id, the part's suffix and ".mp3". Each is the part's first
# words spoken by espeak-ng's Mandarin voice. The results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/test_org"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

for id in 123_1791957600000 123_1797228000000; do
    for part in "word:bei3 nan2" "term:peng2 you5" "article:ye2 ye5" "topic:wo3 de5 jia1 xiang1"; do
        name="${id}_${part%%:*}"
        espeak-ng -v cmn-latn-pinyin -s 140 -w "$work/$name.wav" "${part#*:}"
        sox "$work/$name.wav" "$work/$name.norm.wav" norm -1
        ffmpeg -nostdin -v error -y -i "$work/$name.norm.wav" -codec:a libmp3lame -ar 16000 \
            -ac 1 -b:a 32k -map_metadata -1 -fflags +bitexact -flags:a +bitexact \
            "$folder/$name.mp3"
    done
done
