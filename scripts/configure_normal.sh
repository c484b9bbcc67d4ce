#!/usr/bin/env bash
# Configures the normal build in DIR (default build). scripts/run.sh and
# scripts/test.sh both configure through here, so that they share one set of
# compile flags: what one of them compiled, the other does not compile again.
#   scripts/configure_normal.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B "${1:-build}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANO_WERROR=ON >/dev/null
