#!/usr/bin/env bash
# Configures and builds the checked build: AddressSanitizer and
# UndefinedBehaviorSanitizer, halting on the first fault.
#   checked_build.sh [DIR]         the whole suite with GCC, the compiler of the
#                                  normal build (default folder build-asan)
#   checked_build.sh --fuzz [DIR]  the libFuzzer targets of fuzz/ and what they
#                                  link, with clang (default folder build-fuzz)
# Optimised a little (-O1) so that the suite stays quick; no benchmark
# programs, they measure nothing here. CMAKE_BUILD_PARALLEL_LEVEL sets the jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz=0
if [ "${1:-}" = "--fuzz" ]; then
  fuzz=1
  shift
fi

if [ $fuzz -eq 0 ]; then
  build=${1:-build-asan}
  flags="-O1 -g1"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=gcc-12 -DCMAKE_CXX_COMPILER=g++-12 \
    -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
    -DTOLVANO_SANITIZE=ON -DTOLVANO_BENCHMARKS=OFF >/dev/null
  cmake --build "$build"
else
  build=${1:-build-fuzz}
  flags="-O1 -gline-tables-only"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
    -DTOLVANO_FUZZ=ON -DTOLVANO_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --target fuzz_targets
fi
