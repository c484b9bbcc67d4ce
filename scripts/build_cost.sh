#!/usr/bin/env bash
# What the README's path costs a newcomer: a fresh clone of the committed
# tree, the compiler cache present and empty (a private one), then the build
# of scripts/run.sh and after it the build of scripts/test.sh, in the same
# folder and with the same configure step. For each it prints the CPU time
# (user + system of every process it ran: compilers, the cache, moc, rcc,
# linkers) in seconds and as a multiple of one reference compile unit (a
# small Qt Widgets file compiled in the same run), and the wall time; then
# the objects the second build compiled again, and the time to rebuild the
# program after one screen file changes. Machine speed cancels out of the
# multiples, so runs on different machines or days compare.
#   scripts/build_cost.sh [-j JOBS] [SOURCE_DIR]
# SOURCE_DIR (a git checkout, default this one) is cloned at its HEAD.
set -euo pipefail
scripts_dir=$(cd "$(dirname "$0")" && pwd)

jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
  jobs=$2
  shift 2
fi
source_dir=$(cd "${1:-$scripts_dir/..}" && pwd)
# The screen file changed for the rebuild, as a path below the clone.
screen_file=app/presentation/screens/customers/customer_screen.cpp

"$scripts_dir/setup.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/build-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git clone -q --no-local "$source_dir" "$scratch/clone"
clone=$scratch/clone
build=$clone/build
export CCACHE_DIR=$scratch/ccache
unset CCACHE_DISABLE
mkdir -p "$CCACHE_DIR"
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs

# Bash's time reports the user and system time of the command and of every
# process it waited for, down the tree.
TIMEFORMAT='%U %S %R'
measure() {
  { time "$@" >>"$scratch/step.log" 2>&1; } 2>"$scratch/time" || {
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

# The objects ninja has compiled in the folder so far, one name a line.
compiled_objects() {
  awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { print $4 }' "$build/.ninja_log" | sort -u
}

# One step's line as soon as it is measured, in units of the first reference,
# so that a run stopped early still tells what it saw.
step_line() {
  awk -v name="$1" -v u="$2" -v s="$3" -v w="$4" -v ref="$ref_before" 'BEGIN {
    printf "build_cost: %s: cpu %.0f s (user %.0f, system %.0f) = %.0f units, wall %.0f s\n", name, u + s, u, s, (u + s) / ref, w
  }'
}

ref_before=$(reference)
echo "build_cost: reference unit $ref_before s, -j$jobs, compiler cache present and empty"
# What scripts/run.sh builds, then what scripts/test.sh builds.
read -r run_user run_sys run_wall < <(measure bash -c \
  "'$clone/scripts/configure_normal.sh' '$build' && cmake --build '$build' --target pelmaro app")
compiled_objects >"$scratch/run_objects"
step_line "run.sh build ($(wc -l <"$scratch/run_objects") objects)" "$run_user" "$run_sys" "$run_wall"
cp "$build/.ninja_log" "$scratch/run_log"
read -r test_user test_sys test_wall < <(measure bash -c \
  "'$clone/scripts/configure_normal.sh' '$build' && cmake --build '$build'")
# Lines the second build added to the log; ninja appends.
tail -n +"$(($(wc -l <"$scratch/run_log") + 1))" "$build/.ninja_log" |
  awk -F'\t' '$4 ~ /\.o$/ { print $4 }' | sort -u >"$scratch/test_objects"
twice=$(comm -12 "$scratch/run_objects" "$scratch/test_objects" | wc -l)
step_line "test.sh build ($(wc -l <"$scratch/test_objects") objects, $twice of them compiled before)" \
  "$test_user" "$test_sys" "$test_wall"
# One screen file changes (a comment, so the cache misses and nothing else
# moves), and the program is rebuilt as scripts/run.sh would.
echo "// changed" >>"$clone/$screen_file"
read -r screen_user screen_sys screen_wall < <(measure cmake --build "$build" --target pelmaro app)
step_line "one changed screen file" "$screen_user" "$screen_sys" "$screen_wall"
ref_after=$(reference)

awk -v ru="$run_user" -v rs="$run_sys" -v rw="$run_wall" -v tu="$test_user" -v ts="$test_sys" -v tw="$test_wall" \
  -v su="$screen_user" -v ss="$screen_sys" -v sw="$screen_wall" -v r1="$ref_before" -v r2="$ref_after" \
  -v twice="$twice" -v runs="$(wc -l <"$scratch/run_objects")" -v tests="$(wc -l <"$scratch/test_objects")" \
  -v screen="$screen_file" 'BEGIN {
  ref = (r1 < r2) ? r1 : r2
  printf "build_cost: in units of the better reference, %.2f s:\n", ref
  printf "build_cost: run.sh build:  cpu %.0f s (user %.0f, system %.0f) = %.0f units, wall %.0f s, %d objects\n", ru + rs, ru, rs, (ru + rs) / ref, rw, runs
  printf "build_cost: test.sh build: cpu %.0f s (user %.0f, system %.0f) = %.0f units, wall %.0f s, %d objects\n", tu + ts, tu, ts, (tu + ts) / ref, tw, tests
  printf "build_cost: both builds: %.0f units; objects compiled twice: %d\n", (ru + rs + tu + ts) / ref, twice
  printf "build_cost: one changed screen file (%s): wall %.1f s, cpu %.0f s\n", screen, sw, su + ss
}'
