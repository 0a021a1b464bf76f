#!/bin/sh
# Makes the prone-word course's pictures on the content host: a wide cover for the list and a
# tall cover for the pager of each lesson. The timed texts beside them are written by hand. Run
# again after changing a list; the results are committed.
set -eu
root="$(dirname "$0")/.."
content="$root/standins/services/data/content/video/prone"
mkdir -p "$content"

# lesson, hue of its pictures
lessons="1:0 2:60 3:120 4:200 5:280"
for lesson in $lessons; do
    name="${lesson%%:*}"
    hue="${lesson#*:}"
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=320x180" -vf "hue=h=$hue" -frames:v 1 \
        -map_metadata -1 -fflags +bitexact "$content/cover_$name.png"
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=90x160" -vf "hue=h=$hue" -frames:v 1 \
        -map_metadata -1 -fflags +bitexact "$content/video_cover_$name.png"
done
