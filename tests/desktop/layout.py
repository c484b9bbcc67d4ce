"""Every main page at the shop's screen sizes: each control is where the pointer finds it."""

import os
import time

import shop
from desktop import log

SCENARIOS = ["every_control_under_the_pointer"]
SIZE = os.environ.get("PELMARO_DESKTOP_SIZE", "1366x768")
PAGES = ["Inicio", "Productos", "Clientes", "Cuentas por Cobrar", "Planilla", "Caja", "Reportes", "Producción",
         "Ajustes"]
CLICKABLE = ("push button", "check box", "radio button", "combo box", "text", "spin button", "slider",
             "toggle button", "page tab")


def setup(s):
    shop.first_start(s)


def window_box(s):
    return s.box(s.find("filler", "Tolvano POS"))


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def covered_controls(s):
    """Controls fully on screen that a click at their centre would not reach."""
    wrong = []
    for node in s.nodes():
        if s.role(node) not in CLICKABLE:
            continue
        x, y, w, h = s.box(node)
        if w <= 0 or h <= 0 or (x, y, w, h) != s.visible_box(node):
            continue
        hit = s.at_point(x + w // 2, y + h // 2)
        if hit is not None and not s.pass_through(hit, node) and not s.within(hit, node):
            wrong.append(f"[{s.role(node)}] {s.text(node)!r} at {(x, y, w, h)} is under "
                         f"[{s.role(hit) if hit else '-'}] {s.text(hit) if hit else ''!r}")
    return wrong


def every_control_under_the_pointer(s):
    screen = window_box(s)
    problems = []
    for page in PAGES:
        s.click([b for b in s.find_all("push button", page) if s.box(b)[0] < 290][0])
        time.sleep(1.0)
        problems += [f"{page}: {p}" for p in covered_controls(s)]
        for frame in s.find_all("frame"):
            if not inside(s.box(frame), screen):
                problems.append(f"{page}: a dialog leaves the window: {s.box(frame)} outside {screen}")
        log(f"{page}: checked")
    if problems:
        s.screenshot("covered")
    assert not problems, "\n".join(problems[:20])
