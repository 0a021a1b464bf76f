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
= rkl-1-07 plain
《七加一》
七加一(qī jiā yī)，七减一(qī jiǎn yī)，
加完减完(jiā wán jiǎn wán)等于几(děng yú jǐ)？
= rkl-1-08 plain
《漆匠和锡匠》
西巷(xī xiàng)一个(yī@yí gè)漆匠(qī jiàng)，
七巷(qī xiàng)一个(yī@yí gè)锡匠(xī jiàng)。
= rkl-1-09 plain
《画凤凰》
粉红墙上(fěn hóng qiáng shàng)画凤凰(huà fèng huáng)，
红凤凰(hóng fèng huáng)，粉凤凰(fěn fèng huáng)。
= rkl-1-10 ends
《华华和红红》
华华(huá huá)有两朵(yǒu liǎng duǒ)黄花(huáng huā)，
红红(hóng hóng)有两朵(yǒu liǎng duǒ)红花(hóng huā)。
= rkl-1-11 plain
《八百标兵》
八百标兵(bā bǎi biāo bīng)奔北坡(bēn běi pō)，
炮兵(pào bīng)并排(bìng pái)北边跑(běi biān pǎo)。
= rkl-1-12 plain
《哥哥弟弟》
哥哥弟弟(gē ge dì di)坡前坐(pō qián zuò)，
坡上(pō shàng)卧着(wò zhe)一只鹅(yī@yì zhī é)。
= rkl-1-13 plain
《打醋买布》
有个小孩(yǒu gè xiǎo hái)叫小杜(jiào xiǎo dù)，
上街(shàng jiē)打醋(dǎ cù)又买布(yòu mǎi bù)。
= rkl-1-14 plain
《鹅过河》
河里(hé lǐ)游着(yóu zhe)一只鹅(yī@yì zhī é)，
鹅要过河(é yào guò hé)河渡鹅(hé dù é)。
= rkl-1-15 plain
《白猫黑猫》
白猫(bái māo)黑鼻子(hēi bí zi)，
黑猫(hēi māo)白鼻子(bái bí zi)。
= rkl-1-16 ends
《女儿和花儿》
女儿(nǚ ér)爱花儿(ài huār)，
花儿(huār)朵朵(duǒ duǒ)开(kāi)。
= rkl-1-17 plain
《扁担和板凳》
扁担长(biǎn dan cháng)，板凳宽(bǎn dèng kuān)，
扁担要绑(biǎn dan yào bǎng)在板凳上(zài bǎn dèng shang)。
= rkl-1-18 plain
《陈庄程庄》
陈庄程庄(chén zhuāng chéng zhuāng)都有城(dōu yǒu chéng)，
陈庄城(chén zhuāng chéng)通程庄城(tōng chéng zhuāng chéng)。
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
