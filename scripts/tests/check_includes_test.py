#!/usr/bin/env python3
"""Runs scripts/check_includes.py on small source trees built in a temporary folder."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_includes.py")


def run_on(files):
    """Writes {relative path: text} under a fresh folder and checks it."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_trees(self):
        cases = [
            ("a header and its source are one module",
             {"utils/a.h": '#pragma once\n', "utils/a.cpp": '#include "utils/a.h"\n'}, 0, []),
            ("includes that point down pass",
             {"page/p.cpp": '#include "http/api.h"\n', "http/api.h": '#include "utils/clog.h"\n',
              "utils/clog.h": ""}, 0, []),
            ("a circle through a source file is found",
             {"utils/a.h": "", "utils/a.cpp": '#include "utils/b.h"\n',
              "utils/b.h": '#include "utils/a.h"\n'}, 1,
             ["include circle of 2 modules:", "utils/a.cpp:1 -> utils/b",
              "utils/b.h:1 -> utils/a"]),
            ("an include relative to the including folder counts",
             {"http/x.h": '#include "y.h"\n', "http/y.cpp": '#include "http/x.h"\n',
              "http/y.h": ""}, 1, ["include circle of 2 modules:"]),
            ("a lower folder including a dialog is left to the build",
             {"http/api.cpp": '\n#include "lib_base/dialog/dialog_overlay.h"\n',
              "lib_base/dialog/dialog_overlay.h": ""}, 0, []),
            ("the framework floor including a service is left to the build",
             {"framework/app_context.cpp": '#include "framework/rx.h"\n#include "http/api.h"\n',
              "framework/rx.h": "", "http/api.h": ""}, 0, []),
            ("a circle inside the UI is found",
             {"page/p.cpp": '#include "widget/w.h"\n', "widget/w.cpp": '#include "page/p.h"\n',
              "page/p.h": "", "widget/w.h": ""}, 1,
             ["include circle of 2 modules:", "page/p.cpp:1 -> widget/w",
              "widget/w.cpp:1 -> page/p", "1 include circle(s) in"]),
            ("a shared control including a screen is refused",
             {"widget/w.cpp": '#include "page/exam/p.h"\n', "page/exam/p.h": ""}, 1,
             ["widget/w.cpp:1 -> page/exam/p: this folder may not include that one"]),
            ("screens including the app's entry are refused",
             {"page/exam/p.cpp": '#include "main/app_init.h"\n',
              "new/pages/login/l.cpp": '#include "main/app_init.h"\n', "main/app_init.h": ""}, 1,
             ["page/exam/p.cpp:1 -> main/app_init: this folder",
              "new/pages/login/l.cpp:1 -> main/app_init: this folder"]),
            ("the app's entry including a screen passes",
             {"main/app_composition.cpp": '#include "page/exam/p.h"\n', "page/exam/p.h": ""}, 0,
             []),
            ("folders that include each other are counted, one way is not",
             {"http/a.cpp": '#include "utils/b.h"\n', "utils/b.h": "",
              "utils/c.cpp": '#include "http/d.h"\n', "http/d.h": "",
              "page/p.cpp": '#include "http/d.h"\n'}, 0,
             ["1 pairs of top-level folders include each other: http<->utils\n"]),
            ("system and unknown headers are no edges",
             {"http/a.cpp": '#include <QString>\n#include "engine/engine.h"\n'}, 0, []),
        ]
        for name, files, code, lines in cases:
            with self.subTest(name):
                returned, output = run_on(files)
                self.assertEqual(returned, code, output)
                for line in lines:
                    self.assertIn(line, output)


if __name__ == "__main__":
    unittest.main()
