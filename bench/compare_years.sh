#!/usr/bin/env bash
# Runs one benchmark program on the 1-year and the 5-year shop and prints
# their times side by side. The shops are generated on first use and kept in
# the temporary folder (the 5-year one takes a few minutes to build).
#   bench/compare_years.sh [build-dir] [program] [filter]
# e.g. bench/compare_years.sh build sales_daos_bench 'SalesDetail|CustomStats'
set -euo pipefail

build=${1:-build}
program=${2:-sales_daos_bench}
filter=${3:-.}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for years in 1 5; do
  TOLVANO_BENCH_YEARS=$years "$build/$program" --benchmark_filter="$filter" \
    --benchmark_format=csv >"$out/$years.csv" 2>/dev/null
done

# CSV columns: name,iterations,real_time,cpu_time,time_unit,...
awk -F, '
  FNR == 1 { file++; next }
  { gsub(/"/, "", $1); t[file, $1] = sprintf("%.3f %s", $3, $5); if (file == 1) order[++n] = $1 }
  END {
    printf "%-44s %16s %16s\n", "benchmark", "1 year", "5 years"
    for (i = 1; i <= n; i++) printf "%-44s %16s %16s\n", order[i], t[1, order[i]], t[2, order[i]]
  }' "$out/1.csv" "$out/5.csv"
