#!/usr/bin/python3
"""Runs one area of the desktop suite: run.py BUILD_DIR AREA [SCENARIO ...].

The scenarios of an area share one program start and run in order; each
failure is reported with the screenshot and the accessible tree it left.
"""

import importlib
import os
import sys
import traceback

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import desktop  # noqa: E402


def main():
    build, area, *wanted = sys.argv[1:]
    module = importlib.import_module(area)
    scenarios = [name for name in module.SCENARIOS if not wanted or name in wanted]
    if not scenarios:
        raise SystemExit(f"no scenario {wanted} in {area}")
    size = getattr(module, "SIZE", "1366x768")
    session = desktop.Desktop(build, "-".join([area, *wanted, size]), size)
    session.start_services()
    failed = []
    try:
        module.setup(session)
        for name in scenarios:
            desktop.log(f"{area}.{name}")
            try:
                getattr(module, name)(session)
                desktop.log(f"{area}.{name}: passed")
            except Exception:
                traceback.print_exc()
                if session.program is not None:
                    session.screenshot(name)
                    session.dump_tree(name)
                failed.append(name)
                desktop.log(f"{area}.{name}: FAILED (artifacts in {session.out})")
                if getattr(module, "STOP_ON_FAILURE", True):
                    break
    except Exception:
        traceback.print_exc()
        failed.append("setup")
    finally:
        session.stop_services()
    if failed:
        raise SystemExit(f"failed: {', '.join(failed)}")


if __name__ == "__main__":
    main()
