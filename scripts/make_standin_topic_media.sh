#!/bin/sh
# Makes the media of the stand-in speaking topics on the content host: each topic's outline
# picture, and a model reading of the first paragraph of the essays that have one, spoken by
# espeak-ng's Mandarin voice. Run again after changing the texts; the results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/normal_exam/topic"
# The sans face the program draws with, in its simplified Chinese form (the collection's first
# face is the Japanese one), named through fontconfig.
font="font='Noto Sans CJK SC':fontfile='\\:weight=bold'"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# outline <name> <heading> <line>
outline() {
    ffmpeg -nostdin -v error -y -f lavfi -i color=c=0xE8F6F8:s=640x240 -frames:v 1 \
        -vf "drawtext=$font:text='$2':fontcolor=0x203D40:fontsize=40:x=(w-text_w)/2:y=70,drawtext=$font:text='$3':fontcolor=0x2BC5D6:fontsize=28:x=(w-text_w)/2:y=140" \
        -map_metadata -1 -fflags +bitexact "$folder/$1.png"
}

# reading <essay name>: the essay's first paragraph as an MP3 beside it.
reading() {
    head -n 1 "$folder/$1.txt" > "$work/text"
    espeak-ng -v cmn -s 150 -w "$work/raw.wav" -f "$work/text"
    sox -v 0.8 "$work/raw.wav" -r 16000 -c 1 -b 16 "$work/reading.wav"
    ffmpeg -nostdin -v error -y -i "$work/reading.wav" -codec:a libmp3lame -ar 16000 -ac 1 \
        -b:a 32k -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/$1.mp3"
}

outline outline_0 '叙述类话题：我的愿望' '愿望是什么 → 为什么 → 怎样实现'
outline outline_1 '记人类话题：我尊敬的人' '他是谁 → 一两件小事 → 为什么尊敬'
outline outline_2 '叙述类话题：我的一天' '早上 → 白天 → 晚上 → 感受'
outline outline_3 '描述类话题：我喜欢的季节' '哪个季节 → 什么样子 → 做些什么'
for essay in essay_0_0 essay_0_2 essay_1_0 essay_2_0 essay_3_0; do
    reading "$essay"
done
