#!/bin/sh
# Makes the stand-in content host's common-sentence audio from the fixture sentences in
# standins/services/data/records/common_sentences.json: the standard reading of every sentence
# (espeak-ng's Mandarin voice, a small mono MP3), and for each seeded practice record its merged
# recording and its result file (the sentences' readings one after another, with the positions
# of each sentence and character in it). Run again after changing the fixtures; the results are
# committed.
set -eu
root="$(dirname "$0")/.."
seed="$root/standins/services/data/records/common_sentences.json"
audio="$root/standins/services/data/content/zelTest/sentence/audio"
rounds="$root/standins/services/data/content/zeltest/test_org"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$audio" "$rounds"

mp3() {  # wav in, mp3 out
    ffmpeg -nostdin -v error -y -i "$1" -codec:a libmp3lame -ar 16000 -ac 1 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$2"
}

jq -r '.sentences[] | [.sentenceNumber, .sentence] | @tsv' "$seed" |
    while IFS="$(printf '\t')" read -r number sentence; do
        espeak-ng -v cmn -s 150 -w "$work/raw_$number.wav" "$sentence"
        sox "$work/raw_$number.wav" -r 16000 -c 1 -b 16 "$work/$number.wav"
        mp3 "$work/$number.wav" "$audio/$number.mp3"
    done

jq -r '.records[] | [.practiceId, (.sentences | join(" "))] | @tsv' "$seed" |
    while IFS="$(printf '\t')" read -r practice numbers; do
        set --
        durations=""
        for number in $numbers; do
            set -- "$@" "$work/$number.wav"
            durations="$durations $number=$(soxi -D "$work/$number.wav")"
        done
        sox "$@" "$work/$practice.wav"
        mp3 "$work/$practice.wav" "$rounds/$practice.mp3"
        python3 - "$seed" "$practice" "$rounds/$practice.json" $durations <<'EOF'
import json, re, sys

seed = json.load(open(sys.argv[1], encoding="utf-8"))
practice, target = sys.argv[2], sys.argv[3]
durations = dict(item.split("=") for item in sys.argv[4:])
sentences = {s["sentenceNumber"]: s for s in seed["sentences"]}
record = next(r for r in seed["records"] if r["practiceId"] == practice)


def band(score):
    return "0" if score >= 80 else "1" if score >= 60 else "2"


entries, start = [], 0
for index, number in enumerate(record["sentences"]):
    sentence = sentences[number]
    chars = [c for c in sentence["sentence"] if "\u4e00" <= c <= "\u9fa5"]
    syllables = " ".join(re.findall(r"\(([^)]+)\)", sentence["sentenceWithPinyin"])).split()
    length = round(float(durations[number]) * 1000)
    step = length // len(chars)
    characters = []
    for k, (char, syllable) in enumerate(zip(chars, syllables)):
        score = 96 - (index * 7 + k * 13) % 45
        consonant, rhyme, tone = score + 2, score - 3, score + 1
        characters.append({
            "p": syllable, "sc": float(score), "s": start + k * step, "t": "0",
            "d": band(score), "pd": band(consonant) + band(rhyme) + band(tone),
            "e": start + (k + 1) * step, "rh": f"{rhyme:.2f}", "w": char,
            "to": f"{tone:.2f}", "co": f"{consonant:.2f}",
        })
    average = round(sum(c["sc"] for c in characters) / len(characters), 1)
    mastered = number in seed["mastered"]
    entries.append({"n": number, "sc": average, "s": start, "e": start + length,
                    "rt": 1 + index % 2, "m": mastered, "l": characters})
    start += length
with open(target, "w", encoding="utf-8") as out:
    json.dump(entries, out, ensure_ascii=False, indent=1)
    out.write("\n")
EOF
    done
