#!/usr/bin/env bash
# What a cold build costs: configures a scratch folder with the compiler cache
# off, builds every target, and prints the CPU time of the build (user +
# system of every process it ran: compilers, moc, rcc, linkers) in seconds and
# as a multiple of one reference compile unit (a small Qt Widgets file,
# compiled in the same run), and the wall time. Machine speed cancels out of
# the multiple, so runs on different machines or days compare.
#   scripts/build_cost.sh [-j JOBS] [SOURCE_DIR] [-- cmake options]
# SOURCE_DIR defaults to this checkout; the build type is the normal one.
set -euo pipefail
scripts_dir=$(cd "$(dirname "$0")" && pwd)

jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
  jobs=$2
  shift 2
fi
source_dir=$(cd "${1:-$scripts_dir/..}" && pwd)
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift

"$scripts_dir/setup.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/build-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DISABLE=1

# Bash's time reports the user and system time of the build and of every
# process it waited for, down the tree.
TIMEFORMAT='%U %S %R'
measure() {
  { time "$@" >"$scratch/step.log" 2>&1; } 2>"$scratch/time" || {
    cat "$scratch/step.log" >&2
    exit 1
  }
  cat "$scratch/time"
}

# The reference unit: the best of three compiles, flags as the build's.
reference_source="$scripts_dir/build_cost_reference.cpp"
reference() {
  local best="" t
  for _ in 1 2 3; do
    # shellcheck disable=SC2046
    t=$(measure c++ -std=c++20 -O2 -g -fPIC $(pkg-config --cflags Qt6Widgets) -c "$reference_source" \
      -o "$scratch/reference.o" | awk '{ print $1 + $2 }')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

ref_before=$(reference)
cmake -S "$source_dir" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
read -r user sys wall < <(measure cmake --build "$scratch/build" -j "$jobs")
ref_after=$(reference)

awk -v u="$user" -v s="$sys" -v w="$wall" -v r1="$ref_before" -v r2="$ref_after" -v j="$jobs" 'BEGIN {
  ref = (r1 < r2) ? r1 : r2
  cpu = u + s
  printf "build_cost: cpu %.0f s (user %.0f, system %.0f), wall %.0f s at -j%d\n", cpu, u, s, w, j
  printf "build_cost: reference unit %.2f s; the build costs %.0f reference units\n", ref, cpu / ref
}'
