"""A paper change and a theme change take effect on the next action, without a restart."""

import os
import subprocess
import time

import counter
import settings
import shop

SCENARIOS = ["paper_change", "theme_change"]
STOP_ON_FAILURE = False

POINTS_PER_MM = 72 / 25.4


def setup(s):
    shop.first_start(s)
    shop.stock_the_shop(s)
    shop.open_register(s)
    shop.leave_the_counter(s)


def settings_page(s, page, section=None):
    shop.sidebar(s, "Ajustes")
    s.click(settings.page_button(s, page))
    time.sleep(0.8)
    if section:
        s.click(settings.page_button(s, section))
        time.sleep(0.8)


def sell_one(s):
    """One baguette by card from the home page; the receipt's page size in points."""
    shop.sidebar(s, "Inicio")
    s.press("push button", "Nueva Venta")
    s.find("label", "Punto de Venta")
    before = len(s.pdfs())
    code = shop.PRODUCTS[0][1]
    s.scan(code, wait=False)
    counter.confirm_quantity(s)
    counter.settle_cart(s, [code])
    counter.pay(s, "Tarjeta", 1250.00, 1250.00)
    pdfs = s.wait_pdfs(before + 1)
    info = subprocess.run(["pdfinfo", os.path.join(s.pdf_dir, pdfs[-1])], capture_output=True, text=True).stdout
    size = next(line for line in info.splitlines() if line.startswith("Page size:"))
    width, height = (float(v) for v in size.split(":")[1].split("pts")[0].split(" x "))
    shop.leave_the_counter(s)
    return width, s.pdf_text(pdfs[-1])


def paper_change(s):
    for label, stored, mm in [("Ticket 58 mm", "58mm", 58), ("Ticket 44 mm", "44mm", 44),
                              ("Ticket 80 mm", "80mm", 80)]:
        settings_page(s, "Facturación", "Impresora predeterminada")
        s.press("check box", label)
        s.wait(lambda: s.query("SELECT paper_size FROM billing_settings")[0][0] == stored, 5, f"{stored} stored")
        width, text = sell_one(s)
        assert abs(width - mm * POINTS_PER_MM) < 2, f"{label}: the next receipt is {width} pt wide\n{text}"
        assert "TOTAL:" in text and "₡1,250.00" in text, text


def marked(s, shot, entry):
    """The colour of a sidebar entry's row, beside its label."""
    x, y, w, h = s.box([b for b in s.find_all("push button", entry) if s.box(b)[0] < 290][0])
    return s.pixel(shot, x + w - 30, y + h // 2)


def theme_change(s):
    for mode, dark in [("Oscuro", True), ("Claro", False)]:
        settings_page(s, "Interfaz")
        s.press("push button", mode)
        s.wait(lambda: s.query("SELECT theme_mode FROM general_settings_table")[0][0] == ("dark" if dark else "light"),
               5, f"{mode} stored")
        time.sleep(1.0)
        shot = s.screenshot(f"settings-{mode}")
        page = s.pixel(shot, 700, 740)
        assert (sum(page) < 200) == dark, f"{mode}: the settings page is {page}"
        # The page is still the settings: its entry, not "Inicio", stays marked.
        assert marked(s, shot, "Ajustes") != marked(s, shot, "Productos"), f"{mode}: 'Ajustes' lost its mark"
        assert marked(s, shot, "Inicio") == marked(s, shot, "Productos"), f"{mode}: 'Inicio' marked on the settings"
        # The next page opened follows the theme too.
        shop.sidebar(s, "Inicio")
        s.press("push button", "Nueva Venta")
        s.find("label", "Punto de Venta")
        time.sleep(0.8)
        counter_shot = s.screenshot(f"counter-{mode}")
        cart = s.pixel(counter_shot, 1160, 500)
        assert (sum(cart) < 200) == dark, f"{mode}: the counter's cart is {cart}"
        shop.leave_the_counter(s)
