#!/bin/sh
# Makes the sound trainer's media that the other media scripts do not: the packaged standard
# readings of the sounds and every sound's spoken tips. Run again after changing a list; the
# results are committed.
set -eu
root="$(dirname "$0")/.."
raw="$root/app/assets/audio/compare_course/raw"
content="$root/standins/services/data/content/zel"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$raw" "$content/zel80/FYJC511_tips"

speak() {  # text, wav
    espeak-ng -v cmn-latn-pinyin -s 140 -w "$2" "$1"
}

mp3() {  # wav, mp3, bit rate
    ffmpeg -v error -y -i "$1" -codec:a libmp3lame -ar 16000 -ac 1 -b:a "$3" \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$2"
}

# media word, then what espeak-ng reads for it
sounds="b:bo1 p:po1 m:mo1 f:fo1 d:de1 t:te1 n:ne4 l:le4 g:ge1 k:ke1 h:he1 j:ji1 q:qi1 x:xi1
        zh:zhi1 ch:chi1 sh:shi1 r:ri4 z:zi1 c:ci1 s:si1
        a:a1 o:o1 e:e1 i:yi1 u:wu1 v:yu1 er:er2 ai:ai1 ei:ei1 ao:ao1 ou:ou1 ia:ya1 ie:ye1 ua:wa1
        ve:yue1 iao:yao1 iu:you1 uai:wai1 ui:wei1 an:an1 en:en1 in:yin1 vn:yun1 ang:ang1
        eng:eng1 ing:ying1 ian:yan1 uan:wan1 van:yuan1 un:wen1 iang:yang1 uang:wang1 ong:hong1
        iong:yong1 yin:ma1 yang:ma2 shang:ma3 qu:ma4"
for sound in $sounds; do
    speak "${sound#*:}" "$work/${sound%%:*}.wav"
done

# the standard readings the app does not hold yet
for word in b p m d t g k a i u er ia ua iao iu uai ui van un yin yang shang qu; do
    mp3 "$work/$word.wav" "$raw/$word.mp3" 32k
done

# the tips: the sound twice with a pause between
for sound in $sounds; do
    word="${sound%%:*}"
    sox "$work/$word.wav" -p pad 0 0.3 | sox - "$work/$word.wav" "$work/tips.wav"
    mp3 "$work/tips.wav" "$content/zel80/FYJC511_tips/${word}_tips.mp3" 16k
done
