#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=${BUILD_DIR:-build}
scripts/configure_normal.sh "$build"
cmake --build "$build" --target pelmaro app
exec "$build/pelmaro" "$@"
