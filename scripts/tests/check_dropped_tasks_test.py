#!/usr/bin/env python3
"""The dropped-task check reports exactly the lines marked "flagged" in its fixture, and app/
has none."""

import re
import subprocess
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECK = HERE.parent / "check_dropped_tasks.py"
FIXTURE = HERE / "dropped_task_shapes.cpp"


def run_check(*paths):
    return subprocess.run([sys.executable, str(CHECK), *map(str, paths)], capture_output=True,
                          text=True, check=False)


class DroppedTasksCheckTest(unittest.TestCase):
    def test_reports_every_marked_line_and_no_other(self):
        expected = {number for number, line in enumerate(FIXTURE.read_text().splitlines(), 1)
                    if line.rstrip().endswith("// flagged")}
        result = run_check(FIXTURE)
        reported = {int(m.group(1)) for m in re.finditer(r":(\d+): ", result.stdout)}
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(reported, expected, result.stdout)

    def test_the_app_drops_no_task(self):
        result = run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
