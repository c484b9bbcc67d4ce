#!/usr/bin/env bash
# Puts the rounded Material icon set (npm package, version pinned here) into a
# cache folder outside the tree and prints the folder of its SVGs. The build
# packs them into the program's resources. Safe to run again.
set -euo pipefail

version=0.14.15
cache=${TOLVANO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tolvano-pos}
dir="$cache/material-icons-$version"
round="$dir/node_modules/@material-design-icons/svg/round"

if [ ! -f "$round/home.svg" ]; then
  mkdir -p "$dir"
  npm install --silent --no-save --no-package-lock --no-audit --no-fund --prefix "$dir" \
    "@material-design-icons/svg@$version" >&2
fi
echo "$round"
