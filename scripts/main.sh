#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the example host on its built-in network.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh
build=build/main
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DFLUVIO_TESTS=OFF -DFLUVIO_TOOLS=ON
cmake --build "$build" -j "$(nproc)"
# File arguments are read relative to where the script was called; results go to the build tree, not the
# sources, unless --out says otherwise.
cd "$caller"
if [ -x "$root/$build/tools/fluvio/fluvio" ]; then
  out=(--out "$root/$build/fluvio-out")
  for arg in "$@"; do
    case "$arg" in --out | --out=* | -o | -o*) out=() ;; esac
  done
  "$root/$build/tools/fluvio/fluvio" run ${out[@]+"${out[@]}"} "$@"
else
  "$root/$build/examples/fluvio_example" "$@"
fi
