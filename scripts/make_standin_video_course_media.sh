#!/bin/sh
# Makes the older video course detail page's course description pictures on the stand-in
# content host (a heading and a line on a pale card). Run again after changing a list; the
# results are committed.
set -eu
content="$(dirname "$0")/../standins/services/data/content"
pictures="$content/zeltest/picture"
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
mkdir -p "$pictures"

# picture <file stem> <heading> <line> <background>
picture() {
    ffmpeg -nostdin -v error -y -f lavfi -i "color=c=$4:s=360x200" -frames:v 1 \
        -vf "drawbox=x=16:y=16:w=328:h=168:color=white@0.6:t=fill,drawtext=fontfile=$font:text='$2':fontcolor=0x1A9BAA:fontsize=22:x=(w-text_w)/2:y=56,drawtext=fontfile=$font:text='$3':fontcolor=0x203D40:fontsize=14:x=(w-text_w)/2:y=112" \
        -map_metadata -1 -fflags +bitexact "$pictures/$1.png"
}

picture course_detail_KBC0528 考前冲刺课 三十天掌握应试要领 0xCDEFF3
picture course_detail_DLN0705_1 朗读短文 第一步：读准字音 0xFFE4C8
picture course_detail_DLN0705_2 朗读短文 第二步：把握停连 0xFFE4C8
picture course_detail_DLN0705_3 朗读短文 第三步：读出语气 0xFFE4C8
