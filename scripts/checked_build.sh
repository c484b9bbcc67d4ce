#!/usr/bin/env bash
# Configures and builds the checked build (default folder build-asan): clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, halting on the first
# fault, plus the libFuzzer targets of fuzz/. Optimised a little (-O1) so that
# the suite stays quick; no benchmark programs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
flags="-O1 -gline-tables-only"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DTOLVANO_FUZZ=ON -DTOLVANO_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
