#!/usr/bin/env python3
"""Runs scripts/check_class_files.py on small source trees built in a temporary folder."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_class_files.py")

WIDGET_H = "#pragma once\nclass Widget : public QWidget {\n  void paint();\n};\n"


def run_on(files, pending=""):
    """Writes {relative path: text} under a fresh folder and checks it with the pending list."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, "app", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        pending_path = os.path.join(root, "pending.txt")
        with open(pending_path, "w", encoding="utf-8") as out:
            out.write(pending)
        done = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "app"), pending_path],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckClassFilesTest(unittest.TestCase):
    def test_trees(self):
        cases = [
            ("a class's own source passes",
             {"ui/widget.h": WIDGET_H, "ui/widget.cpp": "void Widget::paint() {}\n"}, "", 0, []),
            ("a source named after the class in its folder passes",
             {"ui/widget.h": WIDGET_H, "ui/widget_paint.cpp": "void Widget::paint() {}\n"}, "",
             0, []),
            ("a source with another name is found",
             {"ui/widget.h": WIDGET_H, "ui/painting.cpp": "void Widget::paint() {}\n"}, "", 1,
             ["ui/painting.cpp:", "defines members of Widget, declared in ui/widget.h"]),
            ("a source in another folder is found",
             {"ui/widget.h": WIDGET_H, "page/widget_paint.cpp": "void Widget::paint() {}\n"}, "",
             1, ["page/widget_paint.cpp:"]),
            ("a nested class belongs to its outer class's header",
             {"ui/widget.h": WIDGET_H, "ui/other.cpp": "int Widget::Part::size() const {\n}\n"},
             "", 1, ["defines members of Widget"]),
            ("a member returning a function type is found",
             {"ui/widget.h": WIDGET_H,
              "ui/other.cpp": "std::function<void()> Widget::tap(int key) {\n}\n"}, "", 1,
             ["ui/other.cpp:"]),
            ("macros and static assertions naming a member are no definitions",
             {"ui/widget.h": WIDGET_H,
              "ui/user.cpp": "Q_DECLARE_METATYPE(Widget::paint())\n"
                             "static_assert(sizeof(Widget::paint()) > 0);\n"}, "", 0, []),
            ("calls, initialisers and comments are no definitions",
             {"ui/widget.h": WIDGET_H,
              "ui/user.cpp": "void use() {\n  Widget::paint();\n}\n"
                             "static auto x = Widget::paint();\n// Widget::paint() draws\n"},
             "", 0, []),
            ("a record macro defines the record's members",
             {"entity/paper.h": "struct Paper {\n};\n", "ui/paper_io.cpp": "RECORD_JSON_IO(Paper)\n"},
             "", 1, ["ui/paper_io.cpp:", "defines members of Paper, declared in entity/paper.h"]),
            ("a generated JSON source continues the records of the header it is named after",
             {"entity/paper.h": "struct Paper {\n};\n",
              "generated/json/paper.g.cpp": "RECORD_JSON_IO(Paper)\n"
                                            "Paper Paper::fromJson(const Json& json) {\n}\n"},
             "", 0, []),
            ("a generated JSON source named after another header is found",
             {"entity/paper.h": "struct Paper {\n};\n",
              "generated/json/other.g.cpp": "RECORD_TABLE_IO(Paper)\n"}, "", 1,
             ["generated/json/other.g.cpp:"]),
            ("a class declared in the source itself is its own",
             {"ui/widget.h": WIDGET_H,
              "ui/user.cpp": "class Widget {\n};\nvoid Widget::paint() {}\n"}, "", 0, []),
            ("a pending file is reported without failing",
             {"ui/widget.h": WIDGET_H, "ui/painting.cpp": "void Widget::paint() {}\n"},
             "ui/painting.cpp\n", 0, ["ui/painting.cpp: (pending)"]),
            ("a pending file that became clean fails until it is taken off the list",
             {"ui/widget.h": WIDGET_H, "ui/widget.cpp": "void Widget::paint() {}\n"},
             "ui/painting.cpp\n", 1, ["ui/painting.cpp: listed as pending"]),
        ]
        for name, files, pending, code, lines in cases:
            with self.subTest(name):
                returned, output = run_on(files, pending)
                self.assertEqual(returned, code, output)
                for line in lines:
                    self.assertIn(line, output)


if __name__ == "__main__":
    unittest.main()
