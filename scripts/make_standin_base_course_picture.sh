#!/bin/sh
# Makes the stand-in base course's prone-word button picture on the content host: a teal disc
# with a lighter rim, 144 pixels square. Run again after changing it; the result is committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/course/base"
mkdir -p "$folder"
ffmpeg -nostdin -v error -y -f lavfi -i "color=c=black@0:s=144x144,format=rgba" -frames:v 1 \
    -vf "geq=r='if(lte(hypot(X-71.5,Y-71.5),70),if(gt(hypot(X-71.5,Y-71.5),62),120,43),0)':g='if(lte(hypot(X-71.5,Y-71.5),70),if(gt(hypot(X-71.5,Y-71.5),62),220,176+Y/4),0)':b='if(lte(hypot(X-71.5,Y-71.5),70),if(gt(hypot(X-71.5,Y-71.5),62),230,196),0)':a='if(lte(hypot(X-71.5,Y-71.5),70),255,0)'" \
    -map_metadata -1 -fflags +bitexact "$folder/yc_course_bg.png"
