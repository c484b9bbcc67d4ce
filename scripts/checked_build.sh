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

# Configures DIR with the compilers C and CXX and the cache settings after
# them. The compilers go in by full path: a name that differs from the cached
# path makes CMake drop its cache and, with it, every setting given here.
configure() {
  local dir=$1 cc cxx option=$4
  cc=$(command -v "$2")
  cxx=$(command -v "$3")
  shift 4
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$cxx\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "-D$option=ON" -DTOLVANO_BENCHMARKS=OFF "$@" >/dev/null
  if ! grep -q "^$option:BOOL=ON\$" "$dir/CMakeCache.txt"; then
    echo "checked_build: $dir was not configured with $option" >&2
    exit 1
  fi
}

# Builds DIR (with the cmake --build options after it). A compiler warning
# fails the build as it does the normal one; read from the output, so that
# one run lists every warning.
compile() {
  local dir=$1
  shift
  cmake --build "$dir" "$@" 2>&1 | tee "$dir/build-output.log"
  if grep -q 'warning:' "$dir/build-output.log"; then
    echo "checked_build: the build printed warnings" >&2
    exit 1
  fi
}

if [ $fuzz -eq 0 ]; then
  build=${1:-build-asan}
  flags="-O1 -g1"
  configure "$build" gcc-12 g++-12 TOLVANO_SANITIZE \
    -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags"
  compile "$build"
else
  build=${1:-build-fuzz}
  flags="-O1 -gline-tables-only"
  configure "$build" clang-14 clang++-14 TOLVANO_FUZZ \
    -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags"
  compile "$build" --target fuzz_targets
fi
