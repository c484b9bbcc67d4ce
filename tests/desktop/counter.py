"""A busy hour at the counter: scans at the worst moments, every way of paying.

Each sale is a list of products scanned and a way of paying; what the screen
shows, what was stored and what came out of the queue are checked against it.
"""

import random
import time

import shop
from desktop import log

SCENARIOS = ["busy_hour", "scan_into_open_quantity_dialog"]
STOP_ON_FAILURE = False

BY_CODE = {code: (name, price) for name, code, price, _ in shop.PRODUCTS}
CODES = list(BY_CODE)


def setup(s):
    shop.first_start(s)
    shop.stock_the_shop(s)
    shop.open_register(s)


def quantity_dialogs(s):
    return len(s.find_all("label", "Cantidad"))


def confirm_quantity(s, count=1):
    """Confirms the next `count` quantity dialogs with Return, one after the other."""
    for _ in range(count):
        dialog = s.find("label", "Cantidad", timeout=10)
        s.key("Return")
        s.wait(lambda: not s.showing(dialog), 10, "the quantity dialog to close")


def settle_cart(s, lines):
    """Waits until the cart shows the products scanned so far."""
    total = sum(BY_CODE[c][1] for c in lines)
    label = f"COBRAR ₡{total:.2f}"
    s.wait(lambda: quantity_dialogs(s) == 0 and s.has("label", label), 10, f"the cart to say {label!r}")


def cart_plus(s):
    """The "+" of the cart's first line: the second of its three small buttons."""
    buttons = [b for b in s.find_all("push button") if s.box(b)[2:] == (40, 40) and s.box(b)[0] > 960]
    buttons.sort(key=lambda b: (s.box(b)[1], s.box(b)[0]))
    return buttons[1]


def scan_items(s, codes, moment):
    """Scans the sale's products; `moment` chooses when the later ones come."""
    first, rest = codes[0], codes[1:]
    if moment == "while_the_dialog_opens":
        s.scan(first, wait=False)
        s.scan(rest[0], wait=False)
        confirm_quantity(s, 2)
        rest = rest[1:]
    elif moment == "fifty_ms_apart" and len(rest) >= 2:
        s.scan(first, wait=False)
        confirm_quantity(s)
        s.scan(rest[0], wait=False)
        time.sleep(0.05)
        s.scan(rest[1], wait=False)
        confirm_quantity(s, 2)
        rest = rest[2:]
    elif moment == "after_a_cart_button":
        s.scan(first, wait=False)
        confirm_quantity(s)
        settle_cart(s, [first])
        s.click(cart_plus(s))
        codes.insert(1, first)
    elif moment != "already_scanned":
        s.scan(first, wait=False)
        confirm_quantity(s)
    for code in rest:
        s.scan(code, wait=False)
        confirm_quantity(s)


def chosen_method(s):
    """The method named in the payment detail's header chip."""
    for label in s.find_all("label"):
        if label.name in ("Efectivo", "Tarjeta") and s.box(label)[0] > 1000:
            return label.name
    return None


def pay(s, method, total, paid):
    stored = s.query("SELECT COUNT(*) FROM invoices")[0][0]
    s.key("F2")
    # The detail is ready when "Paga con" holds the total; a cashier reads it first.
    field = s.find("text", contains=f"{total:.2f}")
    time.sleep(0.3)
    if method == "Tarjeta":
        s.key("Down")
        s.wait(lambda: chosen_method(s) == "Tarjeta", 5, "the card chosen with the arrow key")
    else:
        s.key("ctrl+a")
        s.type(f"{paid:.2f}")
        s.wait(lambda: s.text(field) == f"{paid:.2f}", 5, f"'Paga con' to show {paid:.2f}")
        s.find("label", f"CAMBIO: ₡{paid - total:,.2f}")
    s.key("Return")
    s.wait(lambda: s.query("SELECT COUNT(*) FROM invoices")[0][0] == stored + 1, 10, "the sale stored")


def busy_hour(s):
    rng = random.Random(89)
    moments = ["plain", "while_the_dialog_opens", "fifty_ms_apart", "during_the_success", "after_a_cart_button"]
    sales = []
    first_invoice = (s.query("SELECT COALESCE(MAX(id), 0) FROM invoices")[0][0]) + 1
    pending = None
    for n in range(30):
        moment = moments[n % len(moments)]
        codes = [rng.choice(CODES) for _ in range(rng.randint(2, 3))]
        if pending:
            codes[0] = pending
            pending = None
        else:
            s.wait(lambda: not s.has("label", "¡Venta Completada!"), 10, "the success view to end")
        scan_items(s, codes, "already_scanned" if moment == "during_the_success" and n else moment)
        settle_cart(s, codes)
        total = round(sum(BY_CODE[c][1] for c in codes), 2)
        method = "Tarjeta" if n % 3 == 1 else "Efectivo"
        paid = total if method == "Tarjeta" else float((int(total) // 5000 + 1) * 5000)
        pay(s, method, total, paid)
        sales.append((codes, total, method, paid))
        if moments[(n + 1) % len(moments)] == "during_the_success" and n < 29:
            # The next customer's first product while "¡Venta Completada!" shows.
            pending = rng.choice(CODES)
            s.scan(pending, wait=False)
            confirm_quantity(s)
        log(f"sale {n + 1}: {moment}, {method}, ₡{total:,.2f}")

    s.wait(lambda: s.query("SELECT COUNT(*) FROM invoices")[0][0] >= first_invoice + 29, 20, "30 sales stored")
    stored = s.query("SELECT id, total FROM invoices WHERE id >= ? ORDER BY id", first_invoice)
    assert len(stored) == 30, stored
    for (invoice, total), (codes, expected, method, paid) in zip(stored, sales):
        items = s.query("SELECT p.barcode, i.quantity, i.price, i.total FROM invoice_items i "
                        "JOIN products p ON p.id = i.product_id WHERE i.invoice_id = ?", invoice)
        scanned = {}
        for code in codes:
            scanned[code] = scanned.get(code, 0) + 1
        got = {code: qty for code, qty, _, _ in items}
        assert got == scanned, f"invoice {invoice}: stored {got}, scanned {scanned}"
        assert round(total * 100) == round(expected * 100), f"invoice {invoice}: {total} for {expected}"
        payments = s.query("SELECT m.name, p.amount, p.received_amount, p.change_given FROM payments p "
                           "JOIN payment_methods m ON m.id = p.method_id WHERE p.invoice_id = ?", invoice)
        assert len(payments) == 1 and payments[0][0] == method, f"invoice {invoice}: {payments}"
        assert round(payments[0][1] * 100) == round(expected * 100), f"invoice {invoice}: {payments}"
        if method == "Efectivo":
            assert round(payments[0][2] * 100) == round(paid * 100), payments
            assert round(payments[0][3] * 100) == round((paid - expected) * 100), payments
    # Every sale's receipt, each naming its own total.
    receipts = [p for p in s.wait_pdfs(30, timeout=60)]
    texts = [s.pdf_text(p) for p in receipts]
    for codes, total, _, _ in sales:
        amount = f"{total:,.2f}"
        assert any(amount in t for t in texts), f"no receipt shows ₡{amount}; the first reads:\n{texts[0]}"


def scan_into_open_quantity_dialog(s):
    """A second product scanned a second after the first one's dialog opened."""
    s.wait(lambda: not s.has("label", "¡Venta Completada!"), 10, "the success view to end")
    before = s.query("SELECT COUNT(*) FROM invoices")[0][0]
    first, second = CODES[0], CODES[1]
    s.scan(first, wait=False)
    s.find("label", "Cantidad")
    time.sleep(1.0)
    s.scan(second, wait=False)
    time.sleep(1.0)
    while quantity_dialogs(s):
        s.key("Return")
        time.sleep(0.5)
    settle_cart(s, [first, second])
    total = BY_CODE[first][1] + BY_CODE[second][1]
    pay(s, "Tarjeta", total, total)
    s.wait(lambda: s.query("SELECT COUNT(*) FROM invoices")[0][0] == before + 1, 10, "the sale stored")
