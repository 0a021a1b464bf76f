#!/usr/bin/env python3
"""Where the running program lays out its widgets, as the desktop walk asks it.

  find SOCKET [--text T] [--contains T] [--matches RE] [--class C] [--name N]
       [--within X0 Y0 X1 Y1] [--near T] [--first]
      "X Y" the middle of the matching widget's shown box on the screen; exit 1 when none
      matches. With --near, the match nearest to the widget showing the text T, on its row
      first (a button beside its card's title); with --first, the first match in the
      program's order; else the last, the one drawn on top.
  box SOCKET ...        the same filters, "X0 Y0 X1 Y1" of the shown box
  dump SOCKET           every shown widget, one a line, as the program reports them

The program (started with SONARA_WIDGET_MAP=SOCKET) answers each connection with lines
"X Y W H<TAB>class<TAB>object name<TAB>text".
"""

import argparse
import re
import socket
import sys


def read_map(path):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(10)
        connection.connect(path)
        chunks = []
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                break
            chunks.append(chunk)
    widgets = []
    for line in b"".join(chunks).decode("utf-8", "replace").splitlines():
        fields = line.split("\t")
        if len(fields) != 4:
            continue
        x, y, w, h = (int(value) for value in fields[0].split())
        widgets.append({"box": (x, y, x + w, y + h), "class": fields[1], "name": fields[2],
                        "text": fields[3]})
    return widgets


def middle(widget):
    left, top, right, bottom = widget["box"]
    return (left + right) // 2, (top + bottom) // 2


def matches(widget, options):
    if options.text is not None and widget["text"] != options.text:
        return False
    if options.contains is not None and options.contains not in widget["text"]:
        return False
    if options.matches is not None and not re.search(options.matches, widget["text"]):
        return False
    if options.widget_class is not None and widget["class"] != options.widget_class:
        return False
    if options.name is not None and widget["name"] != options.name:
        return False
    if options.within is not None:
        x0, y0, x1, y1 = options.within
        middle_x, middle_y = middle(widget)
        if not (x0 <= middle_x < x1 and y0 <= middle_y < y1):
            return False
    return True


def main():
    parser = argparse.ArgumentParser(description="Finds the program's widgets on the screen.")
    parser.add_argument("command", choices=("find", "box", "dump"))
    parser.add_argument("socket")
    parser.add_argument("--text")
    parser.add_argument("--contains")
    parser.add_argument("--matches")
    parser.add_argument("--class", dest="widget_class")
    parser.add_argument("--name")
    parser.add_argument("--within", nargs=4, type=int)
    parser.add_argument("--near")
    parser.add_argument("--first", action="store_true")
    options = parser.parse_args()
    try:
        widgets = read_map(options.socket)
    except OSError as error:
        print(f"the program's widget map cannot be read: {error}", file=sys.stderr)
        return 2
    if options.command == "dump":
        for widget in widgets:
            x0, y0, x1, y1 = widget["box"]
            print(f"{x0} {y0} {x1 - x0} {y1 - y0}\t{widget['class']}\t{widget['name']}\t"
                  f"{widget['text']}")
        return 0
    found = [widget for widget in widgets if matches(widget, options)]
    if options.near is not None:
        anchors = [widget for widget in widgets if widget["text"] == options.near]
        if not anchors:
            return 1
        anchor = anchors[-1]
        ax, ay = middle(anchor)
        row = anchor["box"][3] - anchor["box"][1]

        def closeness(widget):
            x, y = middle(widget)
            # On the anchor's row first (a card's title and its buttons), the nearest along it.
            return (abs(y - ay) > row, abs(x - ax) + abs(y - ay))

        found.sort(key=closeness)
        options.first = True
    if not found:
        return 1
    x0, y0, x1, y1 = (found[0] if options.first else found[-1])["box"]
    if options.command == "box":
        print(x0, y0, x1, y1)
    else:
        print((x0 + x1) // 2, (y0 + y1) // 2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
