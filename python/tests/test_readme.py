"""The README's Python examples run as shown."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def example(marker):
    found = re.search(rf"<!-- {marker}:begin -->\n```python\n(.*?)```\n<!-- {marker}:end -->", README.read_text(), re.S)
    assert found, f"README.md has no {marker} example"
    return found.group(1)


@pytest.mark.parametrize("marker, shows", [("python", "continuity error"), ("ensemble", "rough trunk")])
def test_readme_example_runs(marker, shows, tmp_path):
    script = tmp_path / f"{marker}.py"
    script.write_text(example(marker))
    done = subprocess.run(
        [sys.executable, script], cwd=tmp_path, capture_output=True, text=True, timeout=120,
        env={**os.environ, "MPLBACKEND": "Agg"},
    )
    assert done.returncode == 0, done.stderr[-2000:]
    assert shows in done.stdout
    if marker == "python":
        assert (tmp_path / "outfall.png").stat().st_size > 0
