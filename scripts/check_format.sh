#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what
# clang-format 14 makes of it with the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check_format: clang-format 14 is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() { git ls-files -z -- '*.cpp' '*.h'; }
else
  list_files() { find app host plugins tests bench tools fuzz -name '*.cpp' -print0 -o -name '*.h' -print0; }
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
list_files | xargs -0 -r -n 25 -P "$(nproc)" "$format" --dry-run --Werror --style=file 2>"$report" || status=$?
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$report" | sort -u)
if [ -n "$unformatted" ]; then
  echo "check_format: these files are not formatted (clang-format -i FILE sets them right):" >&2
  printf '  %s\n' $unformatted >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "check_format: clang-format failed:" >&2
  cat "$report" >&2
  exit 1
fi
