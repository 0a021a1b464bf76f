#!/usr/bin/env python3
"""Writes app/assets/res/alphabet.json: one entry per syllable of Putonghua.

The syllables are those of the standard table of Putonghua, written below as its rows: one
final (in the training's table form) with the initials it combines with. Every syllable must be
a reading of at least one character in pinyin_dict.go of Debian's
golang-github-mozillazg-go-pinyin-dev (MIT), which the script checks, so that no spelling slip
reaches the asset.

Order: by final in the order of the training's finals table, and within a final the syllable
without initial first, then the initials in their table order; so the syllables under any
initial or final come out in table order too.

Each entry: "combination" (the toneless syllable, ü written as one character), "shengMu" (its
initial, "---" for none, w and y included), "yunMu" (its final; the finals that the picker maps
to more than one group, or writes in another form, use the keys it maps) and "id".

Usage: generate_alphabet.py [pinyin_dict.go] [out.json]
"""
import json
import re
import sys
import unicodedata

DEFAULT_DICT = "/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go"
DEFAULT_OUT = "app/assets/res/alphabet.json"

INITIALS = ["b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x", "zh", "ch",
            "sh", "r", "z", "c", "s"]

# final -> (the zero-initial spelling or None, initials it combines with).
ROWS = [
    ("a", "a", "b p m f d t n l g k h zh ch sh z c s"),
    ("o", "o", "b p m f l"),
    ("e", "e", "m d t n l g k h zh ch sh r z c s"),
    ("i", "yi", "b p m d t n l j q x zh ch sh r z c s"),
    ("u", "wu", "b p m f d t n l g k h zh ch sh r z c s"),
    ("ü", "yu", "n l j q x"),
    ("er", "er", ""),
    ("ai", "ai", "b p m d t n l g k h zh ch sh z c s"),
    ("ei", "ei", "b p m f d t n l g k h zh sh z"),
    ("ao", "ao", "b p m d t n l g k h zh ch sh r z c s"),
    ("ou", "ou", "p m f d t n l g k h zh ch sh r z c s"),
    ("ia", "ya", "d l j q x"),
    ("ie", "ye", "b p m d t n l j q x"),
    ("ua", "wa", "g k h zh ch sh r"),
    ("uo", "wo", "d t n l g k h zh ch sh r z c s"),
    ("üe", "yue", "n l j q x"),
    ("iao", "yao", "b p m d t n l j q x"),
    ("iou", "you", "m d n l j q x"),
    ("uai", "wai", "g k h zh ch sh"),
    ("uei", "wei", "d t g k h zh ch sh r z c s"),
    ("an", "an", "b p m f d t n l g k h zh ch sh r z c s"),
    ("en", "en", "b p m f d n g k h zh ch sh r z c s"),
    ("in", "yin", "b p m n l j q x"),
    ("ün", "yun", "j q x"),
    ("ang", "ang", "b p m f d t n l g k h zh ch sh r z c s"),
    ("eng", "eng", "b p m f d t n l g k h zh ch sh r z c s"),
    ("ing", "ying", "b p m d t n l j q x"),
    ("ong", None, "d t n l g k h zh ch r z c s"),
    ("ian", "yan", "b p m d t n l j q x"),
    ("uan", "wan", "d t n l g k h zh ch sh r z c s"),
    ("üan", "yuan", "j q x"),
    ("uen", "wen", "d t l g k h zh ch sh r z c s"),
    ("iang", "yang", "n l j q x"),
    ("uang", "wang", "g k h zh ch sh"),
    ("ueng", "weng", ""),
    ("iong", "yong", "j q x"),
]

# How the asset names the finals of b/p/m/f + o and of weng, which the picker lists under two
# finals each.
ASSET_FINAL = {("o", "b"): "o(uo)", ("o", "p"): "o(uo)", ("o", "m"): "o(uo)",
               ("o", "f"): "o(uo)", ("ueng", ""): "ueng(ong)"}

READING = re.compile(r'^\t0x[0-9A-Fa-f]+: "([^"]+)",$')


def toneless(reading):
    """The reading without tone marks; ü stays one character."""
    decomposed = unicodedata.normalize("NFD", reading)
    kept = "".join(c for c in decomposed if not unicodedata.combining(c) or c == "\u0308")
    return unicodedata.normalize("NFC", kept)


def attested_syllables(dict_path):
    found = set()
    with open(dict_path, encoding="utf-8") as source:
        for line in source:
            match = READING.match(line.rstrip("\n"))
            if match:
                found.update(toneless(r) for r in match.group(1).split(",") if r)
    if not found:
        sys.exit("no readings read from " + dict_path)
    return found


def spelled(initial, final):
    """The written syllable of an initial and a final in table form."""
    if initial in ("j", "q", "x"):
        final = final.replace("ü", "u")
    body = {"iou": "iu", "uei": "ui", "uen": "un"}.get(final, final)
    return initial + body


def entries(attested):
    out = []
    for final, zero, initials in ROWS:
        pairs = ([("", zero)] if zero else []) + [(i, spelled(i, final)) for i in initials.split()]
        for initial, combination in pairs:
            if initial and initial not in INITIALS:
                sys.exit("unknown initial " + initial)
            if combination not in attested:
                sys.exit("no character reads " + combination)
            out.append({
                "combination": combination,
                "shengMu": initial or "---",
                "yunMu": ASSET_FINAL.get((final, initial), final),
                "id": str(len(out) + 1),
            })
    combinations = [e["combination"] for e in out]
    if len(set(combinations)) != len(combinations):
        sys.exit("a syllable is listed twice")
    return out


def main(dict_path, out_path):
    listed = entries(attested_syllables(dict_path))
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("[\n")
        out.write(",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in listed))
        out.write("\n]\n")
    print("%d syllables written to %s" % (len(listed), out_path))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[0] if args else DEFAULT_DICT, args[1] if len(args) > 1 else DEFAULT_OUT)
