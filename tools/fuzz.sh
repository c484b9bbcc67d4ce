#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/ for the given number of seconds each
# (default 60), or only the named ones:  tools/fuzz.sh 300 calibration_fuzz
# Builds the targets first (scripts/checked_build.sh --fuzz; BUILD_DIR, default
# build-fuzz). Inputs that crash are kept in $BUILD_DIR/fuzz/crashes/<target>/
# and end the run with a failure; the seed inputs in fuzz/corpus/<name>/ are
# only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=${BUILD_DIR:-build-fuzz}
# The build's output only when it fails, with the lines that say why.
build_log=$(mktemp "${TMPDIR:-/tmp}/tolvano-fuzz-build.XXXXXX")
if ! scripts/checked_build.sh --fuzz "$build" >"$build_log" 2>&1; then
  echo "fuzz: the build of the fuzz targets failed:" >&2
  grep -E -A6 '(error|warning):|^FAILED:' "$build_log" | head -n 80 >&2 || tail -n 40 "$build_log" >&2
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"
# shellcheck disable=SC1091
source scripts/sanitizer_env

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvano-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export QT_QPA_PLATFORM=offscreen

failed=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  corpus="$scratch/corpus-$name"
  crashes="$build/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  start=$SECONDS
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" "${seeds[@]}" >"$scratch/$target.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
    echo "fuzz: $target ok, ${runs:-?} inputs in $((SECONDS - start)) s"
  else
    echo "fuzz: $target FAILED; log below, input kept in $crashes/" >&2
    tail -n 60 "$scratch/$target.log" >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
