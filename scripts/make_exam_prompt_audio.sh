#!/bin/sh
# Makes the mock exam's spoken prompts with espeak-ng's Mandarin voice: the prompts of the test
# page and the exam room and the sound check's sample and instruction. The cue tone "du.mp3"
# comes from make_audio_assets.sh. Run again after changing a text; the results are committed.
set -eu
folder="$(dirname "$0")/../app/assets/audio/real_mode_exam"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

# speak NAME TEXT: the text read slowly, with half a second of quiet after it.
speak() {
    espeak-ng -v cmn -s 150 -w "$work/voice.wav" "$2"
    sox "$work/voice.wav" -r 16000 -c 1 -b 16 "$work/padded.wav" pad 0 0.5
    encode "$work/padded.wav" "$1"
}

# encode WAV NAME: the clip as the prompts' MP3.
encode() {
    ffmpeg -v error -y -i "$1" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$folder/$2.mp3"
}

# speak_with_cue NAME TEXT: as speak, ending with the cue tone, for a prompt the player plays
# without a cue of its own.
speak_with_cue() {
    espeak-ng -v cmn -s 150 -w "$work/voice.wav" "$2"
    sox "$work/voice.wav" -r 16000 -c 1 -b 16 "$work/padded.wav" pad 0 0.5
    ffmpeg -v error -y -i "$folder/du.mp3" -ar 16000 -ac 1 "$work/cue.wav"
    sox "$work/padded.wav" "$work/cue.wav" "$work/with_cue.wav"
    encode "$work/with_cue.wav" "$1"
}

speak test_prepare "请准备。听到嘟的一声后，开始朗读。"
speak "05test_04(2)_intro" "第四题，命题说话。请从两个题目中选择一个，限时三分钟。"
speak "05test_04(3)_intro" "请准备。准备时间结束后，请以我的说话题目是开始答题。"
speak 04audition_intro "请在嘟的一声后，朗读下面的句子。"
speak test_audition_volumn "聆听语音，可按需调节音量至合适大小。"
speak 01Login "欢迎进入模拟考场。请点击登录按钮，进行考试验证。"
speak 02Verifying "在实际测试中需要进行指纹、人脸或身份证验证，当前考试不需要验证。"
speak 03PersonalInfo "请仔细核对你的个人信息。如信息无误，点击确定按钮继续。"
speak 05test_01_intro "第一题，读单音节字词。请横向朗读。"
speak 05test_02_intro "第二题，读多音节词语。请横向朗读。"
speak 05test_03_intro "第三题，朗读短文。"
speak_with_cue "05test_04(1)_intro_bip" "第四题，命题说话。请从两个题目中选择一个。"
