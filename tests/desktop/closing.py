"""The register closed with a count, the program killed halfway through a closing."""

import os
import re
import sqlite3
import time

import counter
import shop

SCENARIOS = ["close_with_a_count_and_reprint", "killed_during_the_closing"]

CASH_SALE = 1250.00


def setup(s):
    shop.first_start(s)
    s.quit()
    # The report goes to the queue by itself; a closing under way keeps the user in it.
    with sqlite3.connect(os.path.join(s.home, "Documents", "app_database.sqlite")) as db:
        for name, code, price, stock in shop.PRODUCTS:
            db.execute("INSERT INTO products (name, barcode, price, cost, stock, is_active) "
                       "VALUES (?, ?, ?, 0, ?, 1)", (name, code, price, stock))
        db.execute("UPDATE closing_settings_table SET auto_print = 1, printer_name = ?", (s.printer,))
        db.execute("UPDATE general_settings_table SET block_closing_exit = 1")
    s.launch()
    shop.login(s, shop.OWNER_PASSWORD)


def a_day_of_sales(s):
    """The register opened and one sale in cash."""
    shop.open_register(s)
    code = shop.PRODUCTS[0][1]
    s.scan(code, wait=False)
    counter.confirm_quantity(s)
    counter.settle_cart(s, [code])
    counter.pay(s, "Efectivo", CASH_SALE, 5000.00)
    shop.leave_the_counter(s)


def start_closing(s):
    shop.sidebar(s, "Caja")
    s.press("push button", "CERRAR CAJA")
    s.press("push button", "Sí, continuar")
    s.find("label", "Detalle de cierre de caja")


def count_and_confirm(s, counted):
    field = [t for t in s.find_all("text") if s.box(t)[0] > 780 and s.box(t)[1] > 350][0]
    s.fill(field, f"{counted:.2f}")
    s.find("label", "OK")
    before = len(s.pdfs())
    s.press("push button", "Confirmar cierre")
    s.press("push button", "Confirmar")
    s.wait(lambda: s.query("SELECT COUNT(*) FROM fiscal_closures WHERE status = 'open'")[0][0] == 0, 20,
           "the register closed")
    return s.pdf_text(s.wait_pdfs(before + 1, timeout=40)[-1])


def expect_report(report):
    flat = " ".join(report.split())
    for line in ("REPORTE CAJA", "Ventas Totales: 1,250.00", "Fondo Apertura: 50,000.00",
                 "Total Reportado: 1,250.00", "Diferencia: 0.00"):
        assert line in flat, f"the report lacks {line!r}:\n{report}"


def same_report(text):
    """The report as read: a reprint says so in its title and writes the hour in two digits."""
    flat = " ".join(text.split()).replace("REIMPRESIÓN CAJA", "REPORTE CAJA")
    return re.sub(r"\b0(\d:\d\d)", r"\1", flat)


def reprint_newest(s):
    shop.sidebar(s, "Caja")
    s.press("push button", "Cierres anteriores")
    closure = s.query("SELECT MAX(id) FROM fiscal_closures")[0][0]
    s.click(s.find(contains=f"#{closure}", role="label"))
    before = len(s.pdfs())
    s.press("push button", "Reimprimir")
    return s.pdf_text(s.wait_pdfs(before + 1, timeout=40)[-1])


def close_with_a_count_and_reprint(s):
    a_day_of_sales(s)
    start_closing(s)
    report = count_and_confirm(s, CASH_SALE)
    stored = s.query("SELECT status, opening_amount FROM fiscal_closures ORDER BY id DESC LIMIT 1")
    assert stored == [("closed", shop.OPENING_CASH)], stored
    expect_report(report)
    reprinted = reprint_newest(s)
    assert same_report(reprinted) == same_report(report), \
        f"the reprint differs from the report:\n{report}\n---\n{reprinted}"
    s.key("Escape")


def killed_during_the_closing(s):
    a_day_of_sales(s)
    start_closing(s)
    s.wait(lambda: s.query("SELECT is_closing_in_process FROM general_settings_table")[0][0] == 1, 10,
           "the closing marked as under way")
    s.kill()
    s.launch()
    shop.login(s, shop.OWNER_PASSWORD, closes=False)
    # The login leads straight back into the closing, and ends with it.
    s.find("label", "Cierre interrumpido detectado", timeout=20)
    s.find("label", "Detalle de cierre de caja")
    expect_report(count_and_confirm(s, CASH_SALE))
    s.gone("label", "Bienvenido de nuevo", timeout=20)
    assert s.query("SELECT is_closing_in_process FROM general_settings_table")[0][0] == 0
    time.sleep(0.5)
