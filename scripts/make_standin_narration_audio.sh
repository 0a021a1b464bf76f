#!/bin/sh
# Makes the stand-in content host's narration of the exam room's landing page, spoken by
# espeak-ng's Mandarin voice, at the path the remote "test_room_explain_params" names by default.
# Run again after changing the text; the result is committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/voice"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

espeak-ng -v cmn -s 150 -w "$work/voice.wav" \
    "欢迎进入仿真考场。考试共四题：读单音节字词，读多音节词语，朗读短文，命题说话。准备好后，请点击立即测试。"
sox "$work/voice.wav" -r 16000 -c 1 -b 16 "$work/padded.wav" pad 0 0.5
ffmpeg -v error -y -i "$work/padded.wav" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/kcms240619.mp3"
