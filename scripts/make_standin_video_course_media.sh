#!/bin/sh
# Makes the content host's lessons of the video course page: three seconds of a small test
# pattern with a tone each. Run again after changing the list; the results are committed.
set -eu
root="$(dirname "$0")/.."
content="$root/standins/services/data/content/video/course_detail"
mkdir -p "$content"

for lesson in 1:440 2:550 3:660; do
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=160x90:rate=5:duration=3" \
        -f lavfi -i "sine=frequency=${lesson#*:}:duration=3" -t 3 \
        -c:v libx264 -pix_fmt yuv420p -profile:v baseline -crf 45 \
        -c:a aac -b:a 16k -ac 1 -movflags +faststart -map_metadata -1 -fflags +bitexact \
        "$content/lesson${lesson%%:*}.mp4"
done
