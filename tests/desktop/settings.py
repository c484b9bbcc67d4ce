"""The settings pages under the mouse wheel."""

import time

import shop
from desktop import log

SCENARIOS = ["wheel_leaves_every_setting"]

PAGES = ["Ajustes Generales", "Interfaz", "Facturación", "Caja", "Inventario", "Usuarios", "Copias de seguridad",
         "App Móvil", "Soporte", "Acerca de"]
WHEELED = ("combo box", "spin button", "slider")


def setup(s):
    shop.first_start(s)


def stored(s):
    with s.database() as db:
        return list(db.iterdump())


def back_to_settings(s):
    """Back to the grid of pages through the sidebar, whatever the page's own way back."""
    for _ in range(3):
        if s.has("push button", "Ajustes Generales"):
            return
        s.key("Escape")
        time.sleep(0.3)
        s.click([b for b in s.find_all("push button", "Ajustes") if s.box(b)[0] < 290][0])
        time.sleep(0.6)
    s.find("push button", "Ajustes Generales")


def section_headers(s):
    """The folded sections of a page: its wide buttons below the title."""
    return [b.name for b in s.find_all("push button") if b.name and s.box(b)[2] > 900 and s.box(b)[1] > 90]


def page_button(s, name):
    """A button of the page itself, not the sidebar's of the same name."""
    found = [b for b in s.find_all("push button", name) if s.box(b)[0] >= 290]
    if not found:
        s.fail(f"no button {name!r} on the page")
    return found[0]


def wheel_over_controls(s, where):
    """The wheel over each drop-down, spin box and slider in sight; what is stored stays."""
    time.sleep(0.3)
    before = stored(s)
    count = 0
    for control in [c for c in s.nodes() if s.role(c) in WHEELED and s.box(c)[0] >= 290]:
        s.reveal(control)
        s.wheel(control, 3, down=True)
        s.wheel(control, 2, down=False)
        count += 1
    time.sleep(0.5)
    changed = sorted(set(stored(s)) ^ set(before))
    assert not changed, f"the wheel on {where!r} changed what is stored:\n" + "\n".join(changed[:10])
    return count


def wheel_leaves_every_setting(s):
    s.press("push button", "Ajustes")
    wheeled = 0
    for page in PAGES:
        s.click(page_button(s, page))
        time.sleep(0.8)
        wheeled += wheel_over_controls(s, page)
        for header in section_headers(s):
            s.click(page_button(s, header))
            time.sleep(0.6)
            wheeled += wheel_over_controls(s, f"{page} / {header}")
            if not s.has("push button", header):
                s.key("Escape")
                time.sleep(0.4)
        log(f"{page}: {wheeled} controls under the wheel so far")
        back_to_settings(s)
    assert wheeled >= 3, f"only {wheeled} drop-downs, spin boxes and sliders found"
