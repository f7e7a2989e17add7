#!/usr/bin/env bash
# Builds the expression parser's fuzz target with clang and the sanitizers and runs it for a while on its
# seed corpus. Usage: tools/fluvio/fuzz/run-expression.sh [build-dir] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build/fuzz}
seconds=${2:-60}
jobs=${FLUVIO_JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVIO_TESTS=OFF -DFLUVIO_TOOLS=ON \
  -DFLUVIO_FUZZ=ON -DFLUVIO_SANITIZE=ON -DFLUVIO_WERROR=ON -DFLUVIO_PEDANTIC="${FLUVIO_PEDANTIC:-OFF}" \
  -DFLUVIO_INSTALL=OFF
cmake --build "$build" -j "$jobs" --target fluvio_expression_fuzz
# New inputs go to a corpus of the build's own; the seeds in the tree stay as they are.
corpus="$build/expression-corpus"
mkdir -p "$corpus"
"$build/tools/fluvio/fluvio_expression_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 "$corpus" tools/fluvio/fuzz/expression-corpus
