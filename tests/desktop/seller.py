"""Logged in as a seller: every gated control refuses without the administrator's key."""

import crypt
import os
import sqlite3
import time

import shop

SCENARIOS = ["gated_entries_refuse"]

SELLER, SELLER_PASSWORD = "vendedor1", "Ventas2026"
# The seller's role opens neither these pages nor their controls.
GATED = ["Productos", "Clientes", "Cuentas por Cobrar", "Reportes", "Ajustes"]


def setup(s):
    shop.first_start(s)
    s.quit()
    with sqlite3.connect(os.path.join(s.home, "Documents", "app_database.sqlite")) as db:
        digest = crypt.crypt(SELLER_PASSWORD, crypt.mksalt(crypt.METHOD_BLOWFISH))
        user = db.execute("INSERT INTO users (username, password_hash, is_active, created_at) "
                          "VALUES (?, ?, 1, '2026-01-05T09:00:00')", (SELLER, digest)).lastrowid
        db.execute("INSERT INTO user_roles (user_id, role_id) SELECT ?, id FROM roles WHERE name = 'Vendedor'",
                   (user,))
    s.launch()
    shop.login(s, SELLER_PASSWORD, user=SELLER)


def page_title(s):
    return sorted(n.name for n in s.find_all("label") if n.name and s.box(n)[0] >= 290 and s.box(n)[1] < 90)


def gated_entries_refuse(s):
    s.find("label", "Panel principal")
    home = page_title(s)
    for entry in GATED:
        for refusal in ("Escape", "a wrong key"):
            shop.sidebar(s, entry)
            s.find("label", "Sesión de administrador")
            field = s.find("password text")
            if refusal == "Escape":
                s.key("Escape")
            else:
                s.click(field)
                s.type("no-es-la-clave")
                s.key("Return")
                s.find("label", "Contraseña incorrecta.")
                s.press("push button", "Cancelar")
            s.gone("label", "Sesión de administrador")
            time.sleep(0.3)
            assert page_title(s) == home, f"{entry} after {refusal}: the page is now {page_title(s)}"
            assert s.has("label", "Panel principal"), f"{entry} after {refusal}: left the home page"
