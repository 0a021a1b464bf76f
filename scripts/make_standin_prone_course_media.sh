#!/bin/sh
# Makes the prone-word course's media on the content host: one short portrait video per lesson
# (a test pattern of its own colour over a tone, as long as its timed text), a wide cover for the
# list and a tall cover for the pager. The timed texts beside them are written by hand. Run again
# after changing a list; the results are committed.
set -eu
root="$(dirname "$0")/.."
content="$root/standins/services/data/content/video/prone"
mkdir -p "$content"

# lesson, seconds, hue of its pictures
lessons="1:5:0 2:3:60 3:7:120 4:5:200 5:3:280"
for lesson in $lessons; do
    name="${lesson%%:*}"
    rest="${lesson#*:}"
    seconds="${rest%%:*}"
    hue="${rest#*:}"
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=90x160:rate=5:duration=$seconds" \
        -f lavfi -i "sine=frequency=440:duration=$seconds" -vf "hue=h=$hue" \
        -c:v libx264 -pix_fmt yuv420p -profile:v baseline -crf 50 -c:a aac -b:a 16k -ac 1 \
        -movflags +faststart -map_metadata -1 -fflags +bitexact "$content/lesson_$name.mp4"
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=320x180" -vf "hue=h=$hue" -frames:v 1 \
        -map_metadata -1 -fflags +bitexact "$content/cover_$name.png"
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=90x160" -vf "hue=h=$hue" -frames:v 1 \
        -map_metadata -1 -fflags +bitexact "$content/video_cover_$name.png"
done
