"""Finds the built package and the fluvio program: FLUVIO_BUILD names the build tree (scripts/test.sh sets
it), else the build tree that holds the imported package."""

import os
import pathlib
import sys

import pytest

_build = os.environ.get("FLUVIO_BUILD")
_paths = [str(pathlib.Path(__file__).resolve().parent)]
if _build:
    _paths.insert(0, str(pathlib.Path(_build).resolve() / "python"))
    sys.path.insert(0, _paths[0])
# Dask's worker processes import the package, and the test modules whose functions they are sent.
os.environ["PYTHONPATH"] = os.pathsep.join(_paths + [p for p in [os.environ.get("PYTHONPATH")] if p])

import fluvio  # noqa: E402

DATA = pathlib.Path(__file__).parent / "data"


@pytest.fixture(scope="session")
def fluvio_tool():
    build = pathlib.Path(fluvio.__file__).resolve().parents[2]
    tool = build / "tools" / "fluvio" / "fluvio"
    assert tool.is_file(), f"the fluvio program is not built at {tool}"
    return tool


@pytest.fixture(scope="session")
def example_run():
    return fluvio.example().run(progress=False)
