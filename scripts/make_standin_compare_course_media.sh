#!/bin/bash
# Makes the compare course's media: the letter sounds packaged with the app that the practice
# media script does not make, and the stand-in content host's course videos of both teachers
# (a short portrait ffmpeg test pattern with the course's letters spoken by espeak-ng). Run
# again after changing a list; the results are committed.
set -eu
root="$(dirname "$0")/.."
raw="$root/app/assets/audio/compare_course/raw"
videos="$root/standins/services/data/content/zeltest/video/duibi"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$raw"
diaeresis=$'\xcc\x88'  # U+0308, as the video names write ü

speak() {  # text, wav
    espeak-ng -v cmn-latn-pinyin -s 140 -w "$2" "$1"
}

mp3() {  # wav, mp3
    ffmpeg -v error -y -i "$1" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$2"
}

# file letter, then what espeak-ng reads for it; the ones the other script makes come first
sounds="zh:zhi1 ch:chi1 sh:shi1 r:ri4 z:zi1 c:ci1 s:si1 n:ne4 l:le4 an:an1 ang:ang1 en:en1
        eng:eng1 in:yin1 ing:ying1"
missing="y:yi1 j:ji1 q:qi1 x:xi1 h:he1 f:fo1 e:e1 o:o1 ai:ai1 ei:ei1 ao:ao1 ou:ou1 ie:ye1
         ve:yue1 ian:yan1 iang:yang1 uan:wan1 uang:wang1 uen:wen1 ueng:weng1 ong:hong1
         vn:yun1 iong:yong1"
for sound in $sounds $missing; do
    speak "${sound#*:}" "$work/${sound%%:*}.wav"
done
for sound in $missing; do
    mp3 "$work/${sound%%:*}.wav" "$raw/${sound%%:*}.mp3"
done

# course folder, file name, the file letters spoken in the video
courses="shengmu:n-l:n,l shengmu:zh-z:zh,z shengmu:ch-c:ch,c shengmu:sh-s:sh,s shengmu:r-l:r,l
         shengmu:r-y:r,y shengmu:jqx-zcs:j,q,x shengmu:h-f:h,f yunmu:e-o:e,o yunmu:ai-ei:ai,ei
         yunmu:ao-ou:ao,ou yunmu:ie-u${diaeresis}e:ie,ve yunmu:an-ang:an,ang
         yunmu:ian-iang:ian,iang yunmu:uan-uang:uan,uang yunmu:en-eng:en,eng
         yunmu:uen-ueng:uen,ueng yunmu:eng-ong:eng,ong yunmu:u${diaeresis}n-iong:vn,iong
         yunmu:in-ing:in,ing"
# teacher's video folder, then the test pattern that tells the teachers apart
for teacher in lin:testsrc2 zhou:testsrc; do
    folder="${teacher%%:*}"
    for course in $courses; do
        kind="${course%%:*}"
        rest="${course#*:}"
        name="${rest%%:*}"
        spoken=()
        IFS=, read -r -a letters <<< "${rest#*:}"
        for letter in "${letters[@]}"; do
            spoken+=("$work/$letter.wav")
        done
        sox "${spoken[@]}" "$work/course.wav"
        mkdir -p "$videos/$folder/$kind/1920"
        ffmpeg -v error -y -f lavfi -i "${teacher#*:}=size=180x320:rate=10:duration=2" \
            -i "$work/course.wav" -t 2 -c:v libx264 -pix_fmt yuv420p -profile:v baseline \
            -crf 42 -c:a aac -b:a 24k -ac 1 -map_metadata -1 -fflags +bitexact \
            "$videos/$folder/$kind/1920/$name.mp4"
    done
done
