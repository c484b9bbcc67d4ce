"""A fresh installation taken to its first open register."""

import shop

SCENARIOS = ["wizard_tour_and_register"]


def setup(s):
    pass


def wizard_tour_and_register(s):
    shop.first_start(s)
    rows = s.query("SELECT business_email, is_first_setup_completed, onboarding_tour_status "
                   "FROM general_settings_table")
    assert rows[0][:2] == ("dueno@espiga.cr", 1), rows
    assert rows[0][2] != 0, "the tour left by its button is not stored as left"
    billing = s.query("SELECT business_name, phone, auto_print, paper_size, printer_name FROM billing_settings")
    assert billing == [("Panaderia La Espiga", "2222-3333", 1, "80mm", s.printer)], billing
    shop.open_register(s)
    opened = s.query("SELECT opening_amount FROM fiscal_closures WHERE status = 'open'")
    assert opened == [(shop.OPENING_CASH,)], opened
    # The owner's new password opens the next start; the tour stays closed.
    shop.restart(s)
    assert not s.has("push button", "Salir del tutorial"), "the tour came back after it was left"
    assert s.has("label", "Punto de Venta") or s.has("push button", "Inicio")
