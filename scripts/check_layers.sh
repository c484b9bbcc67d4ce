#!/usr/bin/env bash
# Fails, naming file:line, when a project include runs against the layers:
#
#   core            -> core
#   platform        -> platform, core
#   domain          -> domain, core
#   database        -> database, domain, core, platform   (tables, DAOs, SQLite, the database object)
#   repositories,
#   services        -> infrastructure, domain, core, platform; their headers
#                      not the database (what the layers above include of
#                      them must not bring it along: DAOs are declared only)
#   config          -> config, core                       (router and navigation)
#   providers       -> presentation but screens, repositories, services, config, domain, core, platform
#   ui              -> presentation, services, config, domain, core, platform
#                      (screens, widgets, layouts, pages, overlays, startup, utils)
#   plugins, host   -> platform and their own folder
#
# app_main.cpp puts the program together: everything but the database, which
# the build itself keeps from it.
# Includes still waiting for their fix are listed in scripts/layers_allowlist.txt
# ("file: include"); the check fails on a new one and on a listed one that is
# gone, so the list only shrinks.
#   scripts/check_layers.sh          check
#   scripts/check_layers.sh --all    print every wrong-way include, listed or not
#   scripts/check_layers.sh --shrink take the fixed ones off the list (never adds one)
set -euo pipefail
cd "$(dirname "$0")/.."

allowlist=scripts/layers_allowlist.txt
mode=${1:-check}

# One awk pass: the first input lists the files below app/, the second is
# every include line as file:line:text.
found=$(mktemp)
trap 'rm -f "$found"' EXIT
awk '
function layer(p) {
  if (p ~ /^core\//) return "core"
  if (p ~ /^platform\//) return "platform"
  if (p ~ /^domain\//) return "domain"
  if (p ~ /^infrastructure\/database\/tables\//) return "tables"
  if (p ~ /^infrastructure\/database\/daos\//) return "daos"
  if (p ~ /^infrastructure\/database\//) return "database"
  if (p ~ /^infrastructure\/domain\//) return "repositories"
  if (p ~ /^infrastructure\/services\//) return "services"
  if (p ~ /^config\//) return "config"
  if (p ~ /^presentation\/providers\//) return "providers"
  if (p ~ /^presentation\/screens\//) return "screens"
  if (p ~ /^presentation\//) return "ui"
  if (p == "app_main.cpp") return "main"
  return "unknown"
}
BEGIN {
  # What each layer may include besides itself and core.
  may["platform"] = " platform "
  may["domain"] = " domain "
  may["tables"] = may["daos"] = may["database"] = " domain platform tables daos database "
  may["repositories"] = may["services"] = " domain platform tables daos database repositories services "
  may["repositories.h"] = may["services.h"] = " domain platform repositories services "
  may["config"] = " config "
  may["providers"] = " domain platform repositories services config providers ui "
  may["screens"] = may["ui"] = " domain platform services config providers screens ui "
  may["native"] = " platform "
}
FNR == NR { known[$0] = 1; next }
{
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  name = rest; sub(/^[^"]*"/, "", name); sub(/".*/, "", name)
  if (!(name in known)) next
  from = (file ~ /^app\//) ? layer(substr(file, 5)) : "native"
  if ((from == "repositories" || from == "services") && file ~ /\.h$/) from = from ".h"
  to = layer(name)
  if (from == "main" || (to == "core" && from != "native")) next
  if (index(may[from], " " to " ")) next
  printf "%s:%s: %s -> %s: %s\n", file, line, from, to, name
}
' <(cd app && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||') \
  <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' app plugins host --include='*.h' --include='*.cpp') |
  sort -t: -k1,1 -k2,2n >"$found"

listed() { grep -vE '^[[:space:]]*(#|$)' "$allowlist" 2>/dev/null || true; }
total=$(wc -l <"$found")
if [ "$mode" = "--all" ]; then
  cat "$found"
  echo "check_layers: $total wrong-way includes"
  awk '{print $2, $3, $4}' "$found" | sed 's/:$//' | sort | uniq -c | sort -rn
  exit 0
fi

entries() { awk '{f=$1; sub(/:[0-9]+:$/, "", f); print f": "$5}' "$found" | sort -u; }
if [ "$mode" = "--shrink" ]; then
  kept=$(mktemp)
  { grep -E '^[[:space:]]*#' "$allowlist" || true; listed | sort -u | comm -12 - <(entries); } >"$kept"
  mv "$kept" "$allowlist"
  mode=check
fi

status=0
new=$(entries | comm -23 - <(listed | sort -u))
if [ -n "$new" ]; then
  echo "check_layers: these includes run against the layers:" >&2
  while IFS= read -r entry; do
    grep -F "${entry%%: *}:" "$found" | grep -F " ${entry#*: }" >&2
  done <<<"$new"
  status=1
fi
gone=$(listed | sort -u | comm -23 - <(entries))
if [ -n "$gone" ]; then
  echo "check_layers: fixed, take them off $allowlist (--shrink does):" >&2
  sed 's/^/  /' <<<"$gone" >&2
  status=1
fi
exit $status
