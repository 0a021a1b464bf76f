#!/usr/bin/env python3
"""The dropped-task check reports exactly the lines marked "flagged" in its fixture, and app/
has none."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import marked_fixture  # noqa: E402

HERE = Path(__file__).resolve().parent
FIXTURE = HERE / "dropped_task_shapes.cpp"


def run_check(*paths):
    return marked_fixture.run_check("check_dropped_tasks.py", *paths)


class DroppedTasksCheckTest(unittest.TestCase):
    def test_reports_every_marked_line_and_no_other(self):
        expected = marked_fixture.flagged_lines(FIXTURE)
        result = run_check(FIXTURE)
        reported = marked_fixture.reported_lines(result.stdout)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(reported, expected, result.stdout)

    def test_the_app_drops_no_task(self):
        result = run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
