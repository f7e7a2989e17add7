#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the example host on its built-in network.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/main
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLUVIO_TESTS=OFF -DFLUVIO_TOOLS=ON
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/tools/fluvio/fluvio" ]; then
  "$build/tools/fluvio/fluvio" run "$@"
else
  "$build/examples/fluvio_example" "$@"
fi
