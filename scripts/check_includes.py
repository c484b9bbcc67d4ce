#!/usr/bin/env python3
"""Fails when code above the database compiles what it should not.

Domain code and the presentation layer (screens, providers, widgets, ...)
never reach sqlite3.h, the SQL machinery or the table framework (they use the
light row headers), and no header there reaches the
full json header (json_fwd.hpp declares the types; the full header goes only
into the .cpp files that read or write json). Follows the project's own
includes from each file down, so an include added three headers away counts.
  check_includes.py [APP_FOLDER]   the folder to check (default: this checkout's app/)
"""
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
APP = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# Where the rules hold, as paths below app/.
GUARDED = ("domain/", "presentation/", "app_main.cpp")
# What is out of bounds, and for which files.
DATABASE = ("<sqlite3.h>", "infrastructure/database/sqlite/statement.h", "infrastructure/database/sqlite/sqlite_connection.h", "infrastructure/database/schema/table.h",
            "infrastructure/database/schema/field_codec.h", "infrastructure/database/app_database.h")
FULL_JSON = "<nlohmann/json.hpp>"
# Known exceptions, each with its reason; nothing new joins them.
# Headers that hold json values by value or build json in a template, so
# they need the complete type.
JSON_HOLDERS = (
    "domain/production/calibration_json.h",
    "presentation/screens/register/closing/closing_computation.h",
    "presentation/screens/settings/printing/helpers/billing_pdf/billing_content.h",
    "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h",
    "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h",
)
# Services kept in the screens' folders that still read through the database
# object itself, until they move below the screens.
DATABASE_READERS = (
    "presentation/screens/payroll/report/payroll_report_service.cpp",
)

_direct = {}


def direct_includes(path):
    """The includes of one file: project files as paths below app/, others as <name>."""
    if path not in _direct:
        found = []
        try:
            with open(os.path.join(APP, path), encoding="utf-8") as f:
                text = f.read()
        except OSError:
            text = ""
        for kind, name in INCLUDE.findall(text):
            if kind == '"' and os.path.isfile(os.path.join(APP, name)):
                found.append(name)
            elif kind == '"' and os.path.isfile(os.path.join(APP, os.path.dirname(path), name)):
                found.append(os.path.normpath(os.path.join(os.path.dirname(path), name)))
            else:
                found.append("<%s>" % name)
        _direct[path] = found
    return _direct[path]


def reach(path):
    """Every include reached from `path`, each with the chain that reaches it."""
    chains = {}
    todo = collections.deque([(path, [path])])
    while todo:
        current, chain = todo.popleft()
        for name in direct_includes(current):
            if name in chains:
                continue
            chains[name] = chain + [name]
            if not name.startswith("<"):
                todo.append((name, chain + [name]))
    return chains


def banned(name):
    return any(name == rule or (not rule.startswith("<") and name.startswith(rule)) for rule in DATABASE)


def main():
    problems = []
    for folder, _, files in os.walk(APP):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, file), APP)
            if not path.startswith(GUARDED) or path in DATABASE_READERS:
                continue
            # The shortest chain to each kind of fault, one line each.
            chains = sorted(reach(path).items(), key=lambda item: len(item[1]))
            database = next((chain for name, chain in chains if banned(name)), None)
            json = next((chain for name, chain in chains if name == FULL_JSON and
                         (path.endswith(".h") or len(chain) > 2) and not any(h in chain for h in JSON_HOLDERS)), None)
            for chain in (database, json):
                if chain:
                    problems.append("%s: %s" % (path, " -> ".join(chain[1:])))
    if problems:
        print("check_includes: domain code and the presentation layer reach headers they must not:", file=sys.stderr)
        for line in problems:
            print("  " + line, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
