#!/bin/sh
# Makes the compare courses' pictures on the stand-in content host: each course's letters on a
# tinted square (teal for initials, orange for finals) with its phonetic categories below. Run
# again after changing the list; the results are committed.
set -eu
folder="$(dirname "$0")/../standins/services/data/content/wechatMiniProgram/WX_mini_static/image3"
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
mkdir -p "$folder"

# picture <file stem> <letters> <categories> <background> <ink>
picture() {
    size=36
    [ "${#2}" -gt 4 ] && size=30
    [ "${#2}" -gt 6 ] && size=24
    ffmpeg -nostdin -v error -y -f lavfi -i "color=c=$4:s=160x160" -frames:v 1 \
        -vf "drawbox=x=12:y=12:w=136:h=136:color=white@0.55:t=fill,drawtext=fontfile=$font:text='$2':fontcolor=$5:fontsize=$size:x=(w-text_w)/2:y=52,drawtext=fontfile=$font:text='$3':fontcolor=0x203D40:fontsize=13:x=(w-text_w)/2:y=108" \
        -map_metadata -1 -fflags +bitexact "$folder/$1@2x.png"
}

initial() {
    picture "$1" "$2" "$3" 0xCDEFF3 0x1A9BAA
}
final() {
    picture "$1" "$2" "$3" 0xFFE4C8 0xE07B1F
}

initial contrast_img_nl n-l 鼻音/边音
initial contrast_img_zzh z-zh 平舌音/翘舌音
initial contrast_img_cch c-ch 平舌音/翘舌音
initial contrast_img_ssh s-sh 平舌音/翘舌音
initial contrast_img_rlri r-l 翘舌音/边音
initial contrast_img_ry r-y 翘舌音/零声母
initial contrast_img_jqx j-q-x 舌面音
# course 16 (uen-ueng) shows this picture too
initial contrast_img_hf h-f 舌根音/唇齿音
final contrast_img_eo e-o 单元音
final contrast_img_aiei ai-ei 前响复韵母
final contrast_img_aoou ao-ou 前响复韵母
final contrast_img_ieve ie-üe 后响复韵母
final contrast_img_anang an-ang 前鼻音/后鼻音
final contrast_img_ianiang ian-iang 前鼻音/后鼻音
final contrast_img_uanuang uan-uang 前鼻音/后鼻音
final contrast_img_eneng en-eng 前鼻音/后鼻音
final contrast_img_engong eng-ong 后鼻音
final contrast_img_vniong ün-iong 前鼻音/后鼻音
final contrast_img_ining in-ing 前鼻音/后鼻音
