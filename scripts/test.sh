#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: scripts/test.sh [--sanitize] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then sanitize=ON; shift; fi
build=${1:-build/$([ "$sanitize" = ON ] && echo sanitize || echo test)}
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVIO_TESTS=ON -DFLUVIO_TOOLS=ON \
      -DFLUVIO_SANITIZE=$sanitize -DFLUVIO_WERROR=ON -DFLUVIO_CHECK_MIRROR=$sanitize
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
