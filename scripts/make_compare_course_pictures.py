#!/usr/bin/env python3
"""Draws the letter pictures of the compare course and the sound trainer: a side view of the mouth
with the tongue where the letter is made, the letter and what kind of sound it is; for the tones
their pitch contour on the five-level scale. Run again after changing a table; the pictures are
committed."""
import os

FOLDER = os.path.join(os.path.dirname(__file__), "..", "app", "assets", "image", "compare_course",
                      "pronounce")

# tongue tip (x, y), tongue hump (x, y), lower jaw drop, rounded lips
SHAPES = {
    "tip_ridge": ((132, 64), (96, 96), 4, False),
    "tip_teeth": ((140, 72), (100, 98), 4, False),
    "tip_curled": ((112, 56), (90, 100), 6, False),
    "blade_palate": ((134, 92), (104, 66), 4, False),
    "back_velum": ((130, 100), (66, 70), 8, False),
    "lip_teeth": ((128, 96), (96, 100), 2, False),
    "open_mid": ((128, 100), (84, 90), 16, False),
    "open_round": ((126, 102), (72, 88), 14, True),
    "open_wide": ((128, 104), (90, 100), 24, False),
    "lips_closed": ((128, 98), (96, 102), 0, False),
}

# file letter: shape, kind
LETTERS = {
    "n": ("tip_ridge", "舌尖中音 · 鼻音"), "l": ("tip_ridge", "舌尖中音 · 边音"),
    "z": ("tip_teeth", "舌尖前音"), "c": ("tip_teeth", "舌尖前音"), "s": ("tip_teeth", "舌尖前音"),
    "zh": ("tip_curled", "舌尖后音"), "ch": ("tip_curled", "舌尖后音"),
    "sh": ("tip_curled", "舌尖后音"), "r": ("tip_curled", "舌尖后音"),
    "j": ("blade_palate", "舌面音"), "q": ("blade_palate", "舌面音"), "x": ("blade_palate", "舌面音"),
    "y": ("blade_palate", "零声母"), "h": ("back_velum", "舌根音"), "f": ("lip_teeth", "唇齿音"),
    "e": ("open_mid", "单韵母"), "o": ("open_round", "单韵母"),
    "ai": ("open_wide", "复韵母"), "ei": ("open_mid", "复韵母"), "ao": ("open_wide", "复韵母"),
    "ou": ("open_round", "复韵母"), "ie": ("blade_palate", "复韵母"),
    "ve": ("open_round", "复韵母"),
    "an": ("tip_ridge", "前鼻韵母"), "en": ("tip_ridge", "前鼻韵母"), "in": ("tip_ridge", "前鼻韵母"),
    "ian": ("tip_ridge", "前鼻韵母"), "uan": ("tip_ridge", "前鼻韵母"),
    "uen": ("tip_ridge", "前鼻韵母"), "vn": ("tip_ridge", "前鼻韵母"),
    "ang": ("back_velum", "后鼻韵母"), "eng": ("back_velum", "后鼻韵母"),
    "ing": ("back_velum", "后鼻韵母"), "iang": ("back_velum", "后鼻韵母"),
    "uang": ("back_velum", "后鼻韵母"), "ueng": ("back_velum", "后鼻韵母"),
    "ong": ("back_velum", "后鼻韵母"), "iong": ("back_velum", "后鼻韵母"),
    "b": ("lips_closed", "双唇音"), "p": ("lips_closed", "双唇音"),
    "m": ("lips_closed", "双唇音 · 鼻音"), "d": ("tip_ridge", "舌尖中音"),
    "t": ("tip_ridge", "舌尖中音"), "g": ("back_velum", "舌根音"), "k": ("back_velum", "舌根音"),
    "a": ("open_wide", "单韵母"), "i": ("blade_palate", "单韵母"), "u": ("open_round", "单韵母"),
    "v": ("open_round", "单韵母"), "er": ("tip_curled", "卷舌韵母"),
    "ia": ("open_wide", "复韵母"), "ua": ("open_wide", "复韵母"), "iao": ("open_wide", "复韵母"),
    "iu": ("open_round", "复韵母"), "uai": ("open_wide", "复韵母"), "ui": ("open_mid", "复韵母"),
    "van": ("tip_ridge", "前鼻韵母"), "un": ("tip_ridge", "前鼻韵母"),
}

# tone name: its classical name and pitch levels (1 low to 5 high) along the syllable
TONES = {
    "第一声": ("阴平", (5, 5)), "第二声": ("阳平", (3, 5)),
    "第三声": ("上声", (2, 1, 4)), "第四声": ("去声", (5, 1)),
}


def shown(letter):
    """The letter as a learner reads it: v is written ü."""
    return letter.replace("v", "ü")


def picture(letter, shape, kind):
    (tip_x, tip_y), (hump_x, hump_y), drop, round_lips = SHAPES[shape]
    jaw = 92 + drop
    lip_out = 166 if round_lips else 160
    # the control point that takes the tongue's back through its hump
    start_x, start_y = 50, 146
    ctrl_x = 2 * hump_x - (start_x + tip_x) / 2
    ctrl_y = 2 * hump_y - (start_y + tip_y) / 2
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">
  <rect width="320" height="180" rx="12" fill="#F3FBFC"/>
  <path d="M24 156 Q18 60 70 38 Q124 22 152 46 L158 56" fill="none" stroke="#9DB3B6" stroke-width="3"/>
  <path d="M44 70 Q92 40 138 58" fill="none" stroke="#203D40" stroke-width="3" stroke-linecap="round"/>
  <rect x="136" y="58" width="9" height="16" rx="2" fill="#FFFFFF" stroke="#203D40" stroke-width="2"/>
  <path d="M150 54 Q{lip_out} 60 152 80" fill="#FF9AA2" stroke="#D9626C" stroke-width="2"/>
  <rect x="134" y="{jaw - 12}" width="9" height="14" rx="2" fill="#FFFFFF" stroke="#203D40" stroke-width="2"/>
  <path d="M150 {jaw - 6} Q{lip_out} {jaw + 4} 150 {jaw + 16}" fill="#FF9AA2" stroke="#D9626C" stroke-width="2"/>
  <path d="M150 {jaw + 16} Q152 152 98 162" fill="none" stroke="#9DB3B6" stroke-width="3"/>
  <path d="M{start_x} {start_y} Q{ctrl_x:g} {ctrl_y:g} {tip_x} {tip_y} Q{tip_x + 2} {tip_y + 10} {tip_x - 12} {jaw + 6} Q100 {jaw + 24} 70 {jaw + 34} Q52 {jaw + 40} {start_x} {start_y} Z"
        fill="#FF7C86" stroke="#D9626C" stroke-width="2"/>
  <circle cx="{tip_x}" cy="{tip_y}" r="5" fill="none" stroke="#2BC5D6" stroke-width="2.5"/>
  <text x="248" y="96" text-anchor="middle" font-family="sans-serif" font-size="44" font-weight="bold" fill="#2BC5D6">{shown(letter)}</text>
  <text x="248" y="128" text-anchor="middle" font-family="sans-serif" font-size="14" fill="#203D40">{kind}</text>
</svg>
"""


def tone_picture(name, kind, levels):
    top, step = 30, 30  # level 5 at the top, one step per level
    xs = [40 + i * 120 / (len(levels) - 1) for i in range(len(levels))]
    points = " ".join(f"{x:g},{top + (5 - level) * step / 1.0:g}" for x, level in zip(xs, levels))
    grid = "".join(
        f'<line x1="30" y1="{top + i * step}" x2="170" y2="{top + i * step}" stroke="#D5E9EB"/>'
        for i in range(5))
    digits = "".join(str(level) for level in levels)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">
  <rect width="320" height="180" rx="12" fill="#F3FBFC"/>
  {grid}
  <polyline points="{points}" fill="none" stroke="#2BC5D6" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
  <text x="248" y="92" text-anchor="middle" font-family="sans-serif" font-size="30" font-weight="bold" fill="#2BC5D6">{name}</text>
  <text x="248" y="124" text-anchor="middle" font-family="sans-serif" font-size="14" fill="#203D40">{kind} {digits}</text>
</svg>
"""


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for letter, (shape, kind) in LETTERS.items():
        with open(os.path.join(FOLDER, letter + ".svg"), "w", encoding="utf-8") as out:
            out.write(picture(letter, shape, kind))
    for name, (kind, levels) in TONES.items():
        with open(os.path.join(FOLDER, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(tone_picture(name, kind, levels))


if __name__ == "__main__":
    main()
