"""What the source checks' tests share: running a check, and the fixture lines marked "flagged"."""

import re
import subprocess
import sys
from pathlib import Path

CHECKS = Path(__file__).resolve().parent.parent


def run_check(script, *paths):
    return subprocess.run([sys.executable, str(CHECKS / script), *map(str, paths)],
                          capture_output=True, text=True, check=False)


def flagged_lines(fixture):
    return {number for number, line in enumerate(Path(fixture).read_text().splitlines(), 1)
            if line.rstrip().endswith("// flagged")}


def reported_lines(output):
    return {int(m.group(1)) for m in re.finditer(r":(\d+): ", output)}
