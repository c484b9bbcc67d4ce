"""The steps every area starts from: the first start, logging in, the register."""

import json
import os
import time

from desktop import log

OWNER_PASSWORD = "Espiga2026"
OPENING_CASH = 50000


def initial_password(s):
    # The installer hands the owner this password; the login only shows dots.
    path = os.path.join(s.home, ".local", "share", "TolvanoPOS", "installation_settings.json")
    s.wait(lambda: os.path.exists(path), 20, "the installation settings")
    return json.load(open(path))["initialAdminPassword"]


def window_active(s):
    import pyatspi
    for node in s.nodes():
        if s.role(node) == "filler" and node.name == "Tolvano POS":
            return node.getState().contains(pyatspi.STATE_ACTIVE)
    return False


def login(s, password, user=None, closes=True):
    """`closes`: the login ends at once; an interrupted closing keeps it under the closing."""
    s.find("label", "Bienvenido de nuevo", timeout=40)
    if user is not None:
        s.press("check box", user)
    field = s.find("password text")
    s.click(field)
    s.key("ctrl+a")
    s.type(password)
    s.key("Return")
    if closes:
        s.gone("label", "Bienvenido de nuevo", timeout=20)


def first_start(s):
    """A fresh installation: the login, the wizard, the tour left by a click."""
    s.launch()
    login(s, initial_password(s))
    s.find("label", "Configura tu negocio", timeout=20)
    s.fill(s.find("text", "Nombre del negocio"), "Panaderia La Espiga")
    s.fill(s.find("text", "Teléfono (opcional)"), "2222-3333")
    s.fill(s.find("text", "Correo electrónico"), "dueno@espiga.cr")
    s.press("push button", "Continuar")
    s.find("label", "Seguridad del administrador")
    time.sleep(0.5)
    fields = s.find_all("password text")
    s.fill(fields[0], OWNER_PASSWORD)
    s.fill(fields[1], OWNER_PASSWORD)
    s.press("push button", "Guardar y continuar")
    s.find("label", "Configuración de impresión")
    time.sleep(0.5)  # the step slides in
    auto = s.press("check box", "Imprimir automáticamente después de cada venta")
    s.wait(lambda: s.checked(auto), 5, "the automatic printing ticked")
    s.press("check box", "80mm")
    s.press("combo box", "Ninguna")
    s.press("list item", s.printer)
    s.find("combo box", s.printer)
    s.press("push button", "Continuar")
    s.press("push button", "Finalizar configuración")
    s.press("push button", "Salir del tutorial", timeout=20)
    s.press("push button", "Sí, saltar")
    s.gone("push button", "Sí, saltar")
    log("first start done")


def open_register(s, amount=OPENING_CASH):
    s.press("push button", "Inicio")
    s.press("push button", "Abrir Caja Global")
    s.find("label", "Apertura de Caja/Turno")
    s.fill(s.find("text", contains="0"), str(amount))
    s.press("push button", "Aceptar")
    s.find("label", "Punto de Venta", timeout=15)


def leave_the_counter(s):
    """The counter's own "Inicio" at the top left; it is not on the accessibility bus."""
    x, y, _, _ = s.box(s.find("filler", "Tolvano POS"))
    s.click_at(x + 70, y + 30)
    s.find("push button", "Nueva Venta")


def sidebar(s, name):
    s.click([b for b in s.find_all("push button", name) if s.box(b)[0] < 290][0])
    time.sleep(0.8)


def restart(s, password=OWNER_PASSWORD):
    s.quit()
    s.launch()
    login(s, password)
    time.sleep(0.5)


# Name, barcode, price, stock: a bakery's counter.
PRODUCTS = [
    ("Pan baguette", "7441000000024", 1250.00, 500),
    ("Queque de naranja", "7441000000048", 2300.00, 500),
    ("Café negro", "7441000000062", 850.50, 500),
    ("Empanada de queso", "7441000000086", 1100.25, 500),
    ("Leche 1 L", "7441000000109", 975.75, 500),
]


def stock_the_shop(s, extra=()):
    """The catalogue written while the program is closed, as an import would."""
    s.quit()
    import sqlite3
    path = os.path.join(s.home, "Documents", "app_database.sqlite")
    with sqlite3.connect(path) as db:
        for name, code, price, stock in [*PRODUCTS, *extra]:
            db.execute("INSERT INTO products (name, barcode, price, cost, stock, is_active) VALUES (?, ?, ?, 0, ?, 1)",
                       (name, code, price, stock))
    s.launch()
    login(s, OWNER_PASSWORD)


def keep_open_for_exploring(s):
    with open("/tmp/i89env", "w") as out:
        out.write(f"export DISPLAY={os.environ['DISPLAY']}\n"
                  f"export DBUS_SESSION_BUS_ADDRESS='{os.environ['DBUS_SESSION_BUS_ADDRESS']}'\n"
                  f"export HOME_APP={s.home}\nexport SVC={s.services}\nexport PID={s.pid}\n")
    time.sleep(3000)
