#!/usr/bin/env python3
"""The co_await temporaries check reports exactly the lines marked "flagged" in its fixture."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import marked_fixture  # noqa: E402

HERE = Path(__file__).resolve().parent
FIXTURE = HERE / "coawait_shapes.cpp"


def run_check(*paths):
    return marked_fixture.run_check("check_coawait_temporaries.py", *paths)


class CoawaitTemporariesCheckTest(unittest.TestCase):
    def test_reports_every_marked_line_and_no_other(self):
        expected = marked_fixture.flagged_lines(FIXTURE)
        result = run_check(FIXTURE)
        reported = marked_fixture.reported_lines(result.stdout)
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
