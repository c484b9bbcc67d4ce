"""Money added to and taken from the register, as the cashier does it at the screen."""

import time

import shop
from desktop import log

SCENARIOS = ["withdrawal_banner_moves_nothing"]


def setup(s):
    shop.first_start(s)
    shop.open_register(s)
    s.click_at(70, 49)  # the sales screen's way back, which the accessibility tree does not name
    s.find("push button", "Nueva Venta")
    s.click([b for b in s.find_all("push button", "Caja") if s.box(b)[0] < 290][0])
    s.find("push button", "CERRAR CAJA")


def open_dialog(s, button, field="Efectivo"):
    """The card's buttons take a click once the register has loaded."""
    for _ in range(5):
        s.click([n for n in s.find_all("label", button) if s.box(n)[1] > 600][0])
        time.sleep(1.0)
        if s.find_all("text", field):
            return s.find("text", field)
    raise AssertionError(f"«{button}» did not open its dialog")


def add_cash(s, amount):
    s.fill(open_dialog(s, "Agregar dinero"), str(amount))
    s.press("push button", "Agregar")
    s.press("push button", "Cerrar", timeout=15)
    s.gone("label", "¿Desea imprimir el comprobante?")


def withdrawal_banner_moves_nothing(s):
    """Typing more than the method holds shows the banner under the field: the field stays under the hand."""
    add_cash(s, 1000)
    field = open_dialog(s, "Retirar dinero")
    title = [n for n in s.find_all("label", "Retirar dinero") if s.box(n)[1] < 600]
    s.click(field)
    before = (s.box(field), s.box(title[0]))
    s.type("5000")
    s.find("label", "⚠  El monto a retirar supera el disponible en ese método")
    time.sleep(0.3)
    after = (s.box(field), s.box(title[0]))
    assert before == after, f"the dialog moved under the pointer: {before} -> {after}"
    s.key("ctrl+a")
    s.type("500")
    s.gone("label", "⚠  El monto a retirar supera el disponible en ese método")
    assert (s.box(field), s.box(title[0])) == before, "the dialog moved when the banner went"
    s.press("push button", "Cancelar")
    log("the withdrawal dialog kept its place")
