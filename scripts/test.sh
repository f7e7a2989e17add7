#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: scripts/test.sh [--sanitize] [build-dir]
# FLUVIO_PEDANTIC=ON in the environment adds the stricter warnings (errors, as every warning here);
# FLUVIO_JOBS limits the parallel jobs (default: every processor). Without --sanitize it also builds the Python
# package and runs its tests with pytest.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then sanitize=ON; shift; fi
build=${1:-build/$([ "$sanitize" = ON ] && echo sanitize || echo test)}
bash scripts/setup.sh
jobs=${FLUVIO_JOBS:-$(nproc)}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVIO_TESTS=ON -DFLUVIO_TOOLS=ON \
      -DFLUVIO_SANITIZE=$sanitize -DFLUVIO_WERROR=ON -DFLUVIO_PEDANTIC="${FLUVIO_PEDANTIC:-OFF}" \
      -DFLUVIO_CHECK_MIRROR=$sanitize -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      -DFLUVIO_PYTHON=$([ "$sanitize" = ON ] && echo OFF || echo ON) -DFLUVIO_PYTHON_EXECUTABLE=/usr/bin/python3
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
# The Python package's tests, with the Debian interpreter it was built for (an interpreter cannot load the
# sanitized build).
if [ "$sanitize" = OFF ]; then
  FLUVIO_BUILD="$build" /usr/bin/python3 -m pytest -q -p no:cacheprovider python/tests
fi
