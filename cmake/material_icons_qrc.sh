#!/usr/bin/env bash
# Writes the resource list of the Material icons that the code names: every
# quoted lower-case word in the sources that is also the name of an icon of
# the set. AppIcons takes names as literals (never built from parts), so this
# finds them all; a word that only looks like an icon costs a few bytes.
# The list is rewritten only when it changes, so the icons are packed again
# only then.
#   material_icons_qrc.sh ICON_DIR OUT.qrc SOURCE_DIR...
set -euo pipefail
icons=$1
out=$2
shift 2

tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
  echo '<RCC><qresource prefix="/material/round">'
  grep -rhoE --include='*.cpp' --include='*.h' '"[a-z0-9_]+"' "$@" | tr -d '"' | sort -u |
    while read -r name; do
      if [ -f "$icons/$name.svg" ]; then echo "<file alias=\"$name.svg\">$icons/$name.svg</file>"; fi
    done
  echo '</qresource></RCC>'
} >"$tmp"
if cmp -s "$tmp" "$out"; then
  exit 0
fi
mv "$tmp" "$out"
trap - EXIT
