#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the engine sources and fails on any warning.
# Usage: scripts/tidy.sh [build-dir]   (a build configured with CMAKE_EXPORT_COMPILE_COMMANDS=ON, by
# default build/clang, which scripts/test.sh leaves behind)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clang}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing; configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 2
fi
runner=$(command -v run-clang-tidy || command -v run-clang-tidy.py || true)
if [ -z "$runner" ]; then
  echo "tidy: run-clang-tidy not found (Debian package clang-tidy)" >&2
  exit 2
fi
jobs=${FLUVIO_JOBS:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Only the engine's own translation units; the generated tables carry no code of their own.
"$runner" -p "$build" -j "$jobs" -quiet "$PWD/engine/.*\.cpp$" >"$log" 2>&1 || status=$?
warnings=$(grep -cE '(warning|error): ' "$log" || true)
if [ "$status" -ne 0 ] || [ "$warnings" -ne 0 ]; then
  grep -E '(warning|error): ' -A3 "$log" || cat "$log"
  echo "tidy: $warnings findings (clang-tidy exit $status)" >&2
  exit 1
fi
echo "tidy: clean"
