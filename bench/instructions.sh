#!/usr/bin/env bash
# Counts the instructions of one call of each benchmark matching a filter, one
# iteration each, under callgrind: a figure that holds on any machine,
# whatever else runs beside it. The program's first-use set-up (the shop
# opened, the providers made) falls in the first call and is left out; what
# the benchmark's function does around its timed loop is counted. With
# `all` as the fifth word, every thread of the process is counted (work a
# benchmark waits for on a worker), not only the benchmark's own.
#   bench/instructions.sh [build-dir] [program] [filter] [years] [all]
# e.g. bench/instructions.sh build closure_history_bench 'BM_HistoryOpen' 5
set -euo pipefail

build=${1:-build}
program=${2:-closure_history_bench}
filter=${3:-.}
years=${4:-1}
threads=${5:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

names=$(TOLVANO_BENCH_YEARS=$years "$build/$program" --benchmark_list_tests=true --benchmark_filter="$filter" 2>/dev/null)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-52s %16s\n' "benchmark ($years y)" "instructions"
# Instructions inside the benchmark's function for `reps` calls of one iteration.
count() {
  local collect=(--collect-atstart=no --toggle-collect="*${1%%/*}(*")
  [ "$threads" = all ] && collect=(--collect-atstart=yes)
  TOLVANO_BENCH_YEARS=$years valgrind --tool=callgrind --callgrind-out-file="$out/callgrind" "${collect[@]}" \
    "$build/$program" --benchmark_filter="^${1}\$" --benchmark_min_time=0 --benchmark_repetitions="$2" \
    >/dev/null 2>"$out/log" || { echo "$1 failed:" >&2; tail -5 "$out/log" >&2; exit 1; }
  awk '/^summary:/ {print $2}' "$out/callgrind"
}
for name in $names; do
  # Two calls more, less the set-up both runs share.
  two=$(count "$name" 2)
  four=$(count "$name" 4)
  printf '%-52s %16s\n' "$name" "$(((four - two) / 2))"
done
