#!/usr/bin/env bash
# Installs what is needed, builds, starts the test services, runs every test.
#   scripts/test.sh [ctest options]             the normal build (BUILD_DIR, default build)
#   scripts/test.sh --sanitize [ctest options]  the checked build: AddressSanitizer and
#                                               UndefinedBehaviorSanitizer (BUILD_DIR, default build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi

scripts/setup.sh
if [ $sanitize -eq 0 ]; then
  scripts/check_format.sh
  build=${BUILD_DIR:-build}
  scripts/configure_normal.sh "$build"
  cmake --build "$build"
else
  build=${BUILD_DIR:-build-asan}
  scripts/checked_build.sh "$build"
  # shellcheck disable=SC1091
  source scripts/sanitizer_env
fi

services="$build/test-services"
scripts/test_services.sh start "$services"
# Test databases are written with full syncs; in memory they cost nothing.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/pelmaro-tests.XXXXXX")
trap 'scripts/test_services.sh stop "$services"; rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# shellcheck disable=SC1091
source "$services/env"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
