#!/bin/sh
# Makes the video courses' media on the stand-in content host: the older detail page's course
# description pictures (a heading and a line on a pale card) and the lesson videos of both
# detail pages (a small test pattern with a tone each). Run again after changing a list; the
# results are committed.
set -eu
content="$(dirname "$0")/../standins/services/data/content"
pictures="$content/zeltest/picture"
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
mkdir -p "$pictures" "$content/video/course_older" "$content/video/course_detail"

# picture <file stem> <heading> <line> <background>
picture() {
    ffmpeg -nostdin -v error -y -f lavfi -i "color=c=$4:s=360x200" -frames:v 1 \
        -vf "drawbox=x=16:y=16:w=328:h=168:color=white@0.6:t=fill,drawtext=fontfile=$font:text='$2':fontcolor=0x1A9BAA:fontsize=22:x=(w-text_w)/2:y=56,drawtext=fontfile=$font:text='$3':fontcolor=0x203D40:fontsize=14:x=(w-text_w)/2:y=112" \
        -map_metadata -1 -fflags +bitexact "$pictures/$1.png"
}

# lesson <file> <seconds> <tone in Hz>
lesson() {
    ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=160x90:rate=5:duration=$2" \
        -f lavfi -i "sine=frequency=$3:duration=$2" -t "$2" -c:v libx264 -pix_fmt yuv420p \
        -profile:v baseline -crf 45 -c:a aac -b:a 16k -ac 1 -movflags +faststart \
        -map_metadata -1 -fflags +bitexact "$content/video/$1"
}

picture course_detail_KBC0528 考前冲刺课 三十天掌握应试要领 0xCDEFF3
picture course_detail_DLN0705_1 朗读短文 第一步：读准字音 0xFFE4C8
picture course_detail_DLN0705_2 朗读短文 第二步：把握停连 0xFFE4C8
picture course_detail_DLN0705_3 朗读短文 第三步：读出语气 0xFFE4C8

lesson course_older/lesson_1.mp4 1 330
lesson course_older/lesson_2.mp4 1 440
lesson course_older/lesson_3.mp4 1 550
lesson course_older/lesson_4.mp4 1 660
lesson course_detail/lesson1.mp4 3 440
lesson course_detail/lesson2.mp4 3 550
lesson course_detail/lesson3.mp4 3 660
