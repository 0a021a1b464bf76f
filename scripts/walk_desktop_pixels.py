#!/usr/bin/env python3
"""Pixel questions the desktop walk asks of its screenshots.

  colour FILE X Y                       the pixel's colour as RRGGBB
  near FILE X Y RRGGBB [TOL]            exit 0 when the pixel is within TOL of the colour
  find FILE X0 Y0 X1 Y1 RRGGBB [TOL]    "X Y COUNT": the centre of the matching pixels
  changed FILE1 FILE2 X0 Y0 X1 Y1       the share of pixels that differ in the box, 0..1

Screenshots are read through ImageMagick's convert as binary PPM, so nothing beyond the
standard library is needed.
"""

import subprocess
import sys

DEFAULT_TOLERANCE = 24


def read_box(path, x0, y0, x1, y1):
    """The pixels of the box [x0, x1) x [y0, y1) as (width, height, rgb bytes)."""
    width, height = x1 - x0, y1 - y0
    ppm = subprocess.run(
        ["convert", path, "-crop", f"{width}x{height}+{x0}+{y0}", "+repage", "ppm:-"],
        check=True,
        capture_output=True,
    ).stdout
    # P6 header: magic, width, height, maximum, each followed by white space.
    fields, position = [], 0
    while len(fields) < 4:
        while ppm[position : position + 1].isspace():
            position += 1
        start = position
        while not ppm[position : position + 1].isspace():
            position += 1
        fields.append(ppm[start:position])
    position += 1
    return int(fields[1]), int(fields[2]), ppm[position:]


def parse_colour(text):
    return tuple(int(text[i : i + 2], 16) for i in (0, 2, 4))


def close(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def pixel(path, x, y):
    _, _, data = read_box(path, x, y, x + 1, y + 1)
    return tuple(data[0:3])


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "colour":
        print("%02X%02X%02X" % pixel(args[0], int(args[1]), int(args[2])))
        return 0
    if command == "near":
        tolerance = int(args[4]) if len(args) > 4 else DEFAULT_TOLERANCE
        found = pixel(args[0], int(args[1]), int(args[2]))
        return 0 if close(found, parse_colour(args[3]), tolerance) else 1
    if command == "find":
        x0, y0, x1, y1 = (int(v) for v in args[1:5])
        wanted = parse_colour(args[5])
        tolerance = int(args[6]) if len(args) > 6 else DEFAULT_TOLERANCE
        width, height, data = read_box(args[0], x0, y0, x1, y1)
        sum_x = sum_y = count = 0
        for index in range(width * height):
            if close(data[3 * index : 3 * index + 3], wanted, tolerance):
                sum_x += index % width
                sum_y += index // width
                count += 1
        if count == 0:
            print("none")
            return 1
        print(x0 + sum_x // count, y0 + sum_y // count, count)
        return 0
    if command == "changed":
        x0, y0, x1, y1 = (int(v) for v in args[2:6])
        _, _, first = read_box(args[0], x0, y0, x1, y1)
        _, _, second = read_box(args[1], x0, y0, x1, y1)
        pixels = len(first) // 3
        differing = sum(
            1
            for index in range(pixels)
            if not close(first[3 * index : 3 * index + 3], second[3 * index : 3 * index + 3], 8)
        )
        print("%.4f" % (differing / pixels if pixels else 0))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
