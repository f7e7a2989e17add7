"""Finds the built package and the fluvio program: FLUVIO_BUILD names the build tree (scripts/test.sh sets
it), else the build tree that holds the imported package."""

import os
import pathlib
import sys

import pytest

_build = os.environ.get("FLUVIO_BUILD")
if _build:
    _package = str(pathlib.Path(_build).resolve() / "python")
    if _package not in sys.path:
        sys.path.insert(0, _package)
    # Dask's worker processes import the package too.
    os.environ["PYTHONPATH"] = os.pathsep.join(p for p in (_package, os.environ.get("PYTHONPATH")) if p)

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
