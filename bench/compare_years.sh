#!/usr/bin/env bash
# Runs one benchmark program on the 1-year and the 5-year shop and prints
# their times side by side. The shops are generated on first use and kept in
# the temporary folder (the 5-year one takes a few minutes to build).
#   bench/compare_years.sh [build-dir] [program] [filter]
# e.g. bench/compare_years.sh build sales_daos_bench 'SalesDetail|CustomStats'
# The runs are read as JSON: runs of one program may carry different
# counters, which the CSV output cannot hold.
set -euo pipefail

build=${1:-build}
program=${2:-sales_daos_bench}
filter=${3:-.}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for years in 1 5; do
  if ! TOLVANO_BENCH_YEARS=$years "$build/$program" --benchmark_filter="$filter" \
    --benchmark_format=json >"$out/$years.json" 2>"$out/$years.err"; then
    echo "$program failed on the $years-year shop:" >&2
    cat "$out/$years.err" >&2
    exit 1
  fi
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$out/1.json" "$out/5.json" <<'PY'
import json, sys

standard = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
            "iterations", "real_time", "cpu_time"}

def runs(path):
    with open(path) as f:
        found = {}
        for run in json.load(f)["benchmarks"]:
            if run.get("error_occurred"):
                found[run["name"]] = "error: " + run.get("error_message", "")
            else:
                found[run["name"]] = "%.3f %s" % (run["real_time"], run["time_unit"])
                # Each run's own counters, whichever they are.
                for key, value in run.items():
                    if key not in standard and isinstance(value, (int, float)):
                        found[run["name"] + " [" + key + "]"] = "%.6g" % value
        return found

one, five = runs(sys.argv[1]), runs(sys.argv[2])
print("%-44s %16s %16s" % ("benchmark", "1 year", "5 years"))
for name in list(one) + [n for n in five if n not in one]:
    print("%-44s %16s %16s" % (name, one.get(name, "-"), five.get(name, "-")))
PY
