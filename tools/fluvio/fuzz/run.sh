#!/usr/bin/env bash
# Builds one of the libFuzzer targets with clang and the sanitizers and runs it for a while on its seeds:
#   network     the network file reader and what it runs (seeds: the hostile network files of the tests)
#   rules       the rule parser (seeds: rule-seeds)
#   expression  the math expression parser (seeds: expression-corpus)
# Usage: tools/fluvio/fuzz/run.sh [build-dir] [seconds] [network|rules|expression]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build/fuzz}
seconds=${2:-60}
target=${3:-network}
jobs=${FLUVIO_JOBS:-$(nproc)}
case "$target" in
  network) binary=fluvio_network_fuzz; seeds=tests/tools/fixtures/hostile; max_len=65536; timeout=20; rss=4096 ;;
  rules) binary=fluvio_rule_fuzz; seeds=tools/fluvio/fuzz/rule-seeds; max_len=4096; timeout=20; rss=4096 ;;
  expression) binary=fluvio_expression_fuzz; seeds=tools/fluvio/fuzz/expression-corpus; max_len=4096; timeout=10
    rss=2048 ;;
  *) echo "unknown fuzz target '$target' (network, rules or expression)" >&2; exit 2 ;;
esac
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUVIO_TESTS=OFF -DFLUVIO_TOOLS=ON \
  -DFLUVIO_FUZZ=ON -DFLUVIO_SANITIZE=ON -DFLUVIO_WERROR=ON -DFLUVIO_PEDANTIC="${FLUVIO_PEDANTIC:-OFF}" \
  -DFLUVIO_INSTALL=OFF
cmake --build "$build" -j "$jobs" --target "$binary"
# New inputs go to a corpus of the build's own; the seeds in the tree stay as they are.
corpus="$build/$target-corpus"
mkdir -p "$corpus"
"$build/tools/fluvio/$binary" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss" \
  -max_len="$max_len" -print_final_stats=1 "$corpus" "$seeds"
