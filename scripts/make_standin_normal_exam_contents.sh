#!/bin/sh
# Makes the stand-in normal-exam contents on the content host: for each content a reading spoken
# by espeak-ng's Mandarin voice and its timed text, whose time tags are where each line starts in
# that reading. A title line is read first and tagged 00:00.00; a line starting "#*" starts a new
# paragraph. The teacher's video and its timed text are made elsewhere (scripts/standin_media).
# Run again after changing the texts; the results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/normal_exam"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# "= <path below the folder, without extension>" starts a content read into an MP3; the lines
# after it are its text.
cat > "$work/contents.txt" <<'TEXT'
= chars/v1/essay_0_0
八(bā)，坡(pō)，米(mǐ)，发(fā)，
波(bō)，皮(pí)，妈(mā)，飞(fēi)。
= chars/v1/essay_1_0
得(dé)，特(tè)，拿(ná)，拉(lā)，
多(duō)，他(tā)，你(nǐ)，路(lù)。
= chars/v2/essay_0_0
安(ān)，山(shān)，饭(fàn)，蓝(lán)，
恩(ēn)，门(mén)，分(fēn)，人(rén)。
= chars/v2/essay_1_0
方(fāng)，唱(chàng)，浪(làng)，帮(bāng)，
灯(dēng)，风(fēng)，冷(lěng)，朋(péng)。
= chars/v3/essay_0_0
资(zī)，知(zhī)，次(cì)，吃(chī)，
四(sì)，是(shì)，早(zǎo)，找(zhǎo)。
= chars/v3/essay_1_0
男(nán)，蓝(lán)，你(nǐ)，李(lǐ)，
脑(nǎo)，老(lǎo)，怒(nù)，路(lù)。
= words/v1/essay_0_0
银行(yín háng)，学校(xué xiào)，朋友(péng you)，
老师(lǎo shī)，银行(yín háng)，熊猫(xióng māo)。
= words/v1/essay_1_0
太阳(tài yáng)，月亮(yuè liang)，星星(xīng xing)，
河流(hé liú)，高山(gāo shān)，草原(cǎo yuán)。
= passage/v1/essay_0_0
《春天》
春天(chūn tiān)来了(lái le)，小草(xiǎo cǎo)「1」从(cóng)地里(dì lǐ)钻(zuān)出来(chū lai)。
一(yī@yí)阵(zhèn)春风(chūn fēng)吹过(chuī guò)，花儿(huār)「3」开(kāi)了(le)。
#*孩子们(hái zi men)不(bù)停(tíng)地(de)「2」奔跑(bēn pǎo)，
他们(tā men)跑过(pǎo guò)田野(tián yě)「4」，//直到(zhí dào)天黑(tiān hēi)。
月亮(yuè liang)出来(chū lai)了(le)，大家(dà jiā)笑着(xiào zhe)回家(huí jiā)。
= passage/teacher/t1
《春天到了》
春天(chūn tiān)到了(dào le)，小草(xiǎo cǎo)「1」从(cóng)地里(dì lǐ)钻(zuān)出来(chū lai)。
一(yī@yí)阵(zhèn)春风(chūn fēng)吹过(chuī guò)，花儿(huār)「3」开(kāi)了(le)。
#*孩子们(hái zi men)不(bù)停(tíng)地(de)「2」奔跑(bēn pǎo)，
他们(tā men)跑过(pǎo guò)田野(tián yě)「4」，//直到(zhí dào)天黑(tiān hēi)。
月亮(yuè liang)出来(chū lai)了(le)，大家(dà jiā)唱着(chàng zhe)回家(huí jiā)。
= video/v1/essay_0_0
《小河》
小河(xiǎo hé)从(cóng)山里(shān lǐ)流(liú)出来(chū lai)。
河水(hé shuǐ)清清(qīng qīng)的(de)，鱼(yú)在(zài)水里(shuǐ lǐ)游(yóu)。
#*孩子们(hái zi men)在(zài)河边(hé biān)唱歌(chàng gē)，
老人(lǎo rén)坐在(zuò zài)树下(shù xià)//看(kàn)他们(tā men)。
太阳(tài yáng)下山(xià shān)了(le)，大家(dà jiā)回家(huí jiā)。
TEXT

# Seconds as the tag form mm:ss.cc.
tag() { awk -v t="$1" 'BEGIN { c = int(t * 100 + 0.5); printf "%02d:%02d.%02d", c / 6000, (c / 100) % 60, c % 100 }'; }

finish() {
    [ -n "$path" ] || return 0
    mkdir -p "$(dirname "$folder/$path")"
    sox $parts "$work/reading.wav"
    ffmpeg -nostdin -v error -y -i "$work/reading.wav" -codec:a libmp3lame -ar 16000 -ac 1 \
        -b:a 32k -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/$path.mp3"
    mv "$work/text" "$folder/$path.txt"
}

path=""
while IFS= read -r line; do
    case "$line" in
    "= "*)
        finish
        path="${line#= }" start=0 parts="" n=0
        : > "$work/text"
        continue
        ;;
    esac
    n=$((n + 1))
    paragraph=""
    case "$line" in
    "#*"*)
        paragraph="#*"
        line="${line#\#\*}"
        ;;
    esac
    spoken="$(printf '%s' "$line" | sed -e 's/([^)]*)//g' -e 's/「[^」]*」//g' -e 's#//##g')"
    espeak-ng -v cmn -s 140 -w "$work/raw$n.wav" "$spoken"
    sox -v 0.8 "$work/raw$n.wav" -r 16000 -c 1 -b 16 "$work/line$n.wav" pad 0 0.3
    parts="$parts $work/line$n.wav"
    case "$line" in
    "《"*) stamp="00:00.00" ;;
    *) stamp="$(tag "$start")" ;;
    esac
    printf '%s[%s]%s\n' "$paragraph" "$stamp" "$line" >> "$work/text"
    start="$(awk -v a="$start" -v b="$(soxi -D "$work/line$n.wav")" 'BEGIN { print a + b }')"
done < "$work/contents.txt"
finish
