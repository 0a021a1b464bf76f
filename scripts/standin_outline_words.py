#!/usr/bin/env python3
"""Prints every word of the app's outline table as "name:syllables" for make_standin_word_audio.sh.

The name is the one the app asks the content host for: each syllable without its tone mark plus
its tone digit (0 when unmarked), ü written v, and an erhua "r" cut off and written "r0" after the
digit. The syllables are what espeak-ng reads: tone 0 becomes 5, the cut "r" becomes "er5".
"""

import re
import sys
from pathlib import Path

OUTLINE = Path(__file__).resolve().parent.parent / "app/assets/res/outline_table.xml"

MARKS = {}
for plain, forms, first_tone in (("a", "āáǎà", 1), ("e", "ēéěè", 1), ("i", "īíǐì", 1),
                                 ("o", "ōóǒò", 1), ("u", "ūúǔù", 1), ("v", "ǖǘǚǜ", 1),
                                 ("n", "ńňǹ", 2), ("m", "ḿ", 2)):
    for offset, form in enumerate(forms):
        MARKS[form] = (plain, first_tone + offset)


def numbered(syllable: str) -> str:
    letters, tone = "", None
    for c in re.sub(r"[0-9]", "", syllable):
        if c in MARKS:
            letters += MARKS[c][0]
            tone = MARKS[c][1]
        else:
            letters += "v" if c == "ü" else c
    if letters.endswith("r") and letters != "er":
        return letters[:-1] + ("" if tone is None else str(tone)) + "r0"
    return letters + str(tone or 0)


def spoken(name: str) -> str:
    syllables = []
    for letters, tone in re.findall(r"([a-z]+)([0-9])", name):
        if letters == "r" and tone == "0":
            syllables.append("er5")
        else:
            syllables.append(letters + ("5" if tone == "0" else tone))
    return " ".join(syllables)


def main() -> None:
    text = OUTLINE.read_text(encoding="utf-8")
    names = set()
    for pinyin in re.findall(r"[\u4e00-\u9fa5]+\{[0-9,]+\}\(([^)]+)\)", text):
        name = "".join(numbered(piece) for piece in pinyin.split(","))
        # The app asks only for plain names; anything else has no reading.
        if re.fullmatch(r"[a-z0-9]+", name):
            names.add(name)
    for name in sorted(names):
        sys.stdout.write(name + ":" + spoken(name) + "\n")


if __name__ == "__main__":
    main()
