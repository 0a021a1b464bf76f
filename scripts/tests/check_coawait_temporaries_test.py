#!/usr/bin/env python3
"""The co_await temporaries check reports exactly the lines marked "flagged" in its fixture."""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECK = HERE.parent / "check_coawait_temporaries.py"
FIXTURE = HERE / "coawait_shapes.cpp"


def run_check(*paths):
    return subprocess.run([sys.executable, str(CHECK), *map(str, paths)], capture_output=True,
                          text=True, check=False)


class CoawaitTemporariesCheckTest(unittest.TestCase):
    def test_reports_every_marked_line_and_no_other(self):
        expected = {number for number, line in enumerate(FIXTURE.read_text().splitlines(), 1)
                    if line.rstrip().endswith("// flagged")}
        result = run_check(FIXTURE)
        reported = {int(m.group(1)) for m in re.finditer(r":(\d+): ", result.stdout)}
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(reported, expected, result.stdout)

    def test_a_file_without_them_passes(self):
        text = FIXTURE.read_text()
        clean = text[: text.index("QCoro::Task<int> badShapes")] + text[
            text.index("QCoro::Task<int> goodShapes") :]
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "clean.cpp"
            path.write_text(clean)
            result = run_check(path)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
