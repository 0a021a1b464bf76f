#!/bin/sh
# Makes the stand-in content host's reference readings of the compare-course word practice: one
# short mono MP3 per course, espeak-ng reading syllables of the course's pair. The file names are
# the course titles with ü written "v". Run again after changing the list; the results are
# committed.
set -eu
root="$(dirname "$0")/.."
out="$root/standins/services/data/content/zelexam/audio/compare_1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# file name, then what espeak-ng reads for it
for course in "n-l:na2 la2 ni3 li3" "z-zh:zi4 zhi3 zao3 zhao3" "c-ch:ci2 chi2 cai1 chai1" \
              "s-sh:san1 shan1 si4 shi4" "r-l:re4 le4 ru4 lu4" "r-y:rou4 you2 ran2 yan2" \
              "j-q-x:ji1 qi1 xi1" "h-f:hu2 fu2 hei1 fei1" "e-o:e2 o1 ge1 bo1" \
              "ai-ei:hai3 hei1 mai4 mei4" "ao-ou:mao2 mou2 dao4 dou4" \
              "ie-ve:qie2 que2 xie2 xue2" "an-ang:fan2 fang2 lan2 lang2" \
              "ian-iang:yan1 yang1 qian2 qiang2" "uan-uang:chuan2 chuang2 wan2 wang2" \
              "en-eng:chen2 cheng2 fen1 feng1" "uen-ueng:wen1 weng1 dun1 weng4" \
              "eng-ong:feng1 hong2 deng1 dong1" "vn-iong:yun1 yong1 jun1 jiong3" \
              "in-ing:jin1 jing1 xin1 xing1"; do
    name="${course%%:*}"
    espeak-ng -v cmn-latn-pinyin -s 140 -w "$work/$name.wav" "${course#*:}"
    ffmpeg -v error -y -i "$work/$name.wav" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$out/$name.mp3"
done
