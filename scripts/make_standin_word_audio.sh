#!/bin/sh
# Makes the stand-in content host's word audio: each word spoken by espeak-ng's Mandarin voice,
# levelled by sox, named by its pinyin with tone numbers as the app asks for it (0 for the
# neutral tone, ü as v). The list holds the words of the tests' seeded training store; every word
# of the app's outline table follows it (scripts/standin_outline_words.py), since a run draws its
# groups from both. Run again after changing the list or the outline: files already made are kept
# (delete them to make them anew). The results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/zeltest/v5/new"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

# name, then the syllables as espeak-ng reads them
{ for word in "zi4:zi4" \
    "ci4:ci4" \
    "si4:si4" \
    "zhi1:zhi1" \
    "chi1:chi1" \
    "shi4:shi4" \
    "ri4:ri4" \
    "zao3:zao3" \
    "cao3:cao3" \
    "san1:san1" \
    "zai4:zai4" \
    "cai2:cai2" \
    "cong2:cong2" \
    "shan1:shan1" \
    "zi4cong2:zi4 cong2" \
    "chu1sheng1:chu1 sheng1" \
    "zong3shi4:zong3 shi4" \
    "ren4zhen1:ren4 zhen1" \
    "si1kao3:si1 kao3" \
    "zhong1guo2:zhong1 guo2" \
    "an1:an1" \
    "en1:en1" \
    "yin1:yin1" \
    "yun2:yun2" \
    "bang1:bang1" \
    "deng1:deng1" \
    "xing1:xing1" \
    "dong1:dong1" \
    "zhong1:zhong1" \
    "zhong4:zhong4" \
    "ren2min2:ren2 min2" \
    "chang2cheng2:chang2 cheng2" \
    "wen1nuan3:wen1 nuan3" \
    "guang1ming2:guang1 ming2" \
    "zhong3zi0:zhong3 zi5" \
    "ni3:ni3" \
    "lai2:lai2" \
    "hao3:hao3" \
    "fei1:fei1" \
    "nan2:nan2" \
    "lao3:lao3" \
    "lv4:lv4" \
    "hua1:hua1" \
    "hang2:hang2" \
    "neng2li4:neng2 li4" \
    "hua1fei4:hua1 fei4" \
    "nv3hai2:nv3 hai2" \
    "ni3hao3:ni3 hao3" \
    "hua1r0:hua1 er5" \
    "jia1:jia1" \
    "qu4:qu4" \
    "xue2:xue2" \
    "ji1:ji1" \
    "qi4:qi4" \
    "xi1:xi1" \
    "xing2:xing2" \
    "xue2xi2:xue2 xi2" \
    "qi2ji4:qi2 ji4" \
    "xing4qu4:xing4 qu4" \
    "xi3huan0:xi3 huan5" \
    "ba4:ba4" \
    "ma1:ma1" \
    "da4:da4" \
    "ge1:ge1" \
    "wo3:wo3" \
    "yi1:yi1" \
    "er4:er4" \
    "er3:er3" \
    "er2:er2" \
    "duo1:duo1" \
    "qiu1:qiu1" \
    "lve4:lve4" \
    "er2zi0:er2 zi5" \
    "er3bian1:er3 bian1" \
    "er2qie3:er2 qie3" \
    "er4yue4:er4 yue4" \
    "nv3er2:nv3 er2" \
    "er2tong2:er2 tong2" \
    "er3ji1:er3 ji1" \
    "ou3er3:ou3 er3" \
    "er4shi2:er4 shi2" \
    "er2yi3:er2 yi3" \
    "er2ge1:er2 ge1" \
    "er3huan2:er3 huan2" \
    "peng2you3:peng2 you3" \
    "ke3ai4:ke3 ai4" \
    "yi1dian3r0:yi1 dian3 er5" \
    "hao4:hao4" \
    "chong2:chong2" \
    "yin2hang2:yin2 hang2" \
    "yin2xing2:yin2 xing2"; do
    echo "$word"
done
python3 "$(dirname "$0")/standin_outline_words.py"; } | while IFS= read -r word; do
    name="${word%%:*}"
    if [ -e "$folder/$name.mp3" ]; then
        continue
    fi
    espeak-ng -v cmn-latn-pinyin -s 140 -w "$work/$name.wav" "${word#*:}"
    sox "$work/$name.wav" "$work/$name.norm.wav" norm -1
    ffmpeg -nostdin -v error -y -i "$work/$name.norm.wav" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/$name.mp3"
done
