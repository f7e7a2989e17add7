#!/usr/bin/env bash
# Builds the rule parser fuzz target with clang and the sanitizers and runs it for a while on the rule texts
# in rule-seeds. Usage: tools/fluvio/fuzz/run-rules.sh [build-dir] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build/fuzz}
seconds=${2:-60}
jobs=${FLUVIO_JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVIO_TESTS=OFF -DFLUVIO_TOOLS=ON \
  -DFLUVIO_FUZZ=ON -DFLUVIO_SANITIZE=ON -DFLUVIO_WERROR=ON -DFLUVIO_PEDANTIC="${FLUVIO_PEDANTIC:-OFF}" \
  -DFLUVIO_INSTALL=OFF
cmake --build "$build" -j "$jobs" --target fluvio_rule_fuzz
# New inputs go to a corpus of the build's own; the seeds in the tree stay as they are.
corpus="$build/rule-fuzz-corpus"
mkdir -p "$corpus"
"$build/tools/fluvio/fluvio_rule_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
  -max_len=4096 -print_final_stats=1 "$corpus" tools/fluvio/fuzz/rule-seeds
