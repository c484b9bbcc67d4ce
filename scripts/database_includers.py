#!/usr/bin/env python3
"""Prints, one per line, the sources of presentation (and app_main.cpp) that
reach a database header through their includes, directly or through other
project headers. The build gives only these the database's include root; a
source not listed that includes the database fails to build. The list
empties as scripts/layers_allowlist.txt does."""
import os
import re

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

includes = {}
for folder, _, names in os.walk(root):
    for name in names:
        if name.endswith((".h", ".cpp")):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                includes[rel] = [i for i in include.findall(f.read()) if i in includes or os.path.exists(os.path.join(root, i))]

# Files that reach the database, grown until no include adds one.
reaches = {rel for rel in includes if rel.startswith("infrastructure/database/")}
grew = True
while grew:
    grew = False
    for rel, names in includes.items():
        if rel not in reaches and any(name in reaches for name in names):
            reaches.add(rel)
            grew = True

for rel in sorted(reaches):
    if rel.endswith(".cpp") and (rel.startswith("presentation/") or rel == "app_main.cpp"):
        print(os.path.normpath(os.path.join(root, rel)))
