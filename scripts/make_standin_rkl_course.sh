#!/bin/sh
# Makes the stand-in tongue-twister course's contents on the content host: for each content a
# model reading spoken by espeak-ng's Mandarin voice and its timed text, whose time tags are
# where each line starts in that reading. A title line is read first and tagged 00:00.00.
# Contents marked "ends" tag each line with its start and end time. Run again after changing
# the texts; the results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/rkl"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

# "= <content id> <plain|ends>" starts a content; the lines after it are its text.
cat > "$work/course.txt" <<'TEXT'
= rkl-1-01 plain
《四是四》
四是四(sì shì sì)，十是十(shí shì shí)，
十四是十四(shí sì shì shí sì)，四十是四十(sì shí shì sì shí)。
= rkl-1-02 plain
《吃葡萄》
吃葡萄(chī pú tao)不吐(bù tǔ)葡萄皮(pú tao pí)，
不吃葡萄(bù chī pú tao)倒吐(dào tǔ)葡萄皮(pú tao pí)。
= rkl-1-03 ends
《小花儿》
小花儿(xiǎo huār)「1」红(hóng)，大花儿(dà huār)黄(huáng)，
一(yī@yì)朵朵(duǒ duǒ)花儿(huār)香满墙(xiāng mǎn qiáng)。
= rkl-1-04 plain
《黑化肥》
黑化肥(hēi huà féi)发灰(fā huī)，
灰化肥(huī huà féi)发黑(fā hēi)。
= rkl-1-05 plain
《牛郎恋刘娘》
牛郎(niú láng)年年(nián nián)恋(liàn)刘娘(liú niáng)，
刘娘(liú niáng)连连(lián lián)念(niàn)牛郎(niú láng)。
= rkl-1-06 plain
《山上三棵桑》
山上(shān shàng)三棵桑(sān kē sāng)，
山下(shān xià)三座仓(sān zuò cāng)。
TEXT

# Seconds as the tag form mm:ss.cc.
tag() { awk -v t="$1" 'BEGIN { c = int(t * 100 + 0.5); printf "%02d:%02d.%02d", c / 6000, (c / 100) % 60, c % 100 }'; }

finish() {
    [ -n "$id" ] || return 0
    sox $parts "$work/reading.wav"
    ffmpeg -nostdin -v error -y -i "$work/reading.wav" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/$id.mp3"
    mv "$work/text" "$folder/$id.txt"
}

id=""
while IFS= read -r line; do
    case "$line" in
    "= "*)
        finish
        set -- $line
        id="$2" style="$3" start=0 parts="" n=0
        : > "$work/text"
        continue
        ;;
    esac
    n=$((n + 1))
    spoken="$(printf '%s' "$line" | sed -e 's/([^)]*)//g' -e 's/「[^」]*」//g')"
    espeak-ng -v cmn -s 140 -w "$work/raw$n.wav" "$spoken"
    sox -v 0.8 "$work/raw$n.wav" -r 16000 -c 1 -b 16 "$work/line$n.wav" pad 0 0.3
    parts="$parts $work/line$n.wav"
    length="$(soxi -D "$work/line$n.wav")"
    end="$(awk -v a="$start" -v b="$length" 'BEGIN { print a + b }')"
    case "$line" in
    "《"*) stamp="00:00.00" ;;
    *) stamp="$(tag "$start")" ;;
    esac
    [ "$style" = ends ] && stamp="$stamp@$(tag "$end")"
    printf '[%s]%s\n' "$stamp" "$line" >> "$work/text"
    start="$end"
done < "$work/course.txt"
finish
