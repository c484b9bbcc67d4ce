"""Each way of paying, and scans at moments the busy hour leaves out.

Every sale is checked three ways: what the screen said, what was stored (to
the cent) and the receipt that came out of the queue.
"""

import os
import sqlite3
import time

import counter
import shop

SCENARIOS = ["cash_with_change", "card", "split", "credit_with_advance", "scan_while_paying",
             "scan_after_a_refused_tile", "scan_after_a_cart_button"]
STOP_ON_FAILURE = False

CUSTOMER = "María Solano"
# Sold out, with "Impedir ventas con stock cero" on: its tile refuses.
SOLD_OUT = ("Pan de yema", "7441000000123", 600.00, 0)
BAGUETTE, QUEQUE, CAFE, EMPANADA, LECHE = (code for _, code, _, _ in shop.PRODUCTS)


def setup(s):
    shop.first_start(s)
    s.quit()
    # What the owner would set on the settings pages, written while the program is closed.
    with sqlite3.connect(os.path.join(s.home, "Documents", "app_database.sqlite")) as db:
        for name, code, price, stock in [*shop.PRODUCTS, SOLD_OUT]:
            db.execute("INSERT INTO products (name, barcode, price, cost, stock, is_active) "
                       "VALUES (?, ?, ?, 0, ?, 1)", (name, code, price, stock))
        db.execute("UPDATE products SET is_favorite = 1 WHERE barcode IN (?, ?)", (SOLD_OUT[1], CAFE))
        db.execute("INSERT INTO customers (name, phone, customer_type, created_at) "
                   "VALUES (?, '8888-1111', 'regular', '2026-01-05T09:00:00')", (CUSTOMER,))
        db.execute("UPDATE billing_settings SET enable_credit_sales = 1")
        db.execute("UPDATE general_settings_table SET enable_inventory = 1, block_sale_when_out_of_stock = 1")
    s.launch()
    shop.login(s, shop.OWNER_PASSWORD)
    shop.open_register(s)


def cents(amount):
    return round(amount * 100)


def ready_for_a_customer(s):
    s.wait(lambda: not s.has("label", "¡Venta Completada!"), 10, "the success view to end")
    s.wait(lambda: s.has("label", "Tu carrito está vacío"), 10, "an empty cart")


def scan_all(s, codes):
    for code in codes:
        s.scan(code, wait=False)
        counter.confirm_quantity(s)
    counter.settle_cart(s, codes)


def last_sale(s):
    """The newest invoice: its id, total, credit mark, balance, customer and payments."""
    invoice, total, credit, balance, customer = s.query(
        "SELECT i.id, i.total, i.is_credit, i.balance, c.name FROM invoices i "
        "JOIN customers c ON c.id = i.customer_id ORDER BY i.id DESC LIMIT 1")[0]
    payments = s.query("SELECT m.name, p.amount, p.received_amount, p.change_given FROM payments p "
                       "JOIN payment_methods m ON m.id = p.method_id WHERE p.invoice_id = ? ORDER BY p.id", invoice)
    lines = dict(s.query("SELECT p.barcode, i.quantity FROM invoice_items i JOIN products p ON p.id = i.product_id "
                         "WHERE i.invoice_id = ?", invoice))
    return {"id": invoice, "total": cents(total), "credit": credit, "balance": cents(balance), "customer": customer,
            "payments": [(name, cents(a), cents(r or 0), cents(c or 0)) for name, a, r, c in payments],
            "lines": lines}


def receipt_of(s, before):
    """The one receipt printed since `before` documents were in the queue."""
    pdfs = s.wait_pdfs(before + 1)
    assert len(pdfs) == before + 1, f"{len(pdfs) - before} receipts for one sale"
    return s.pdf_text(pdfs[-1])


def money(amount):
    return f"₡{amount:,.2f}"


def expect_receipt(text, *lines):
    for line in lines:
        assert line in " ".join(text.split()), f"the receipt lacks {line!r}:\n{text}"


def paid_sale(s, codes, pay):
    """Scans the codes, pays with `pay(total)`, and returns the stored sale and its receipt."""
    ready_for_a_customer(s)
    before = len(s.pdfs())
    scan_all(s, codes)
    total = round(sum(counter.BY_CODE[c][1] for c in codes), 2)
    stored = s.query("SELECT COUNT(*) FROM invoices")[0][0]
    pay(total)
    s.wait(lambda: s.query("SELECT COUNT(*) FROM invoices")[0][0] == stored + 1, 10, "the sale stored")
    return total, last_sale(s), receipt_of(s, before)


def open_payment(s, total):
    s.key("F2")
    field = s.find("text", contains=f"{total:.2f}")
    time.sleep(0.3)  # the detail slides in; a cashier reads the total first
    return field


def cash_with_change(s):
    paid = 5000.00
    total, sale, receipt = paid_sale(s, [BAGUETTE, CAFE], lambda total: counter.pay(s, "Efectivo", total, paid))
    assert sale["payments"] == [("Efectivo", cents(total), cents(paid), cents(paid - total))], sale
    assert (sale["total"], sale["credit"], sale["balance"]) == (cents(total), 0, 0), sale
    expect_receipt(receipt, "Pago: Efectivo", f"TOTAL: {money(total)}", f"Pan baguette 1 {money(1250)}")


def card(s):
    total, sale, receipt = paid_sale(s, [EMPANADA, LECHE, LECHE],
                                     lambda total: counter.pay(s, "Tarjeta", total, total))
    assert sale["payments"][0][:2] == ("Tarjeta", cents(total)) and len(sale["payments"]) == 1, sale
    assert sale["lines"] == {EMPANADA: 1, LECHE: 2}, sale
    expect_receipt(receipt, "Pago: Tarjeta", f"TOTAL: {money(total)}", f"Leche 1 L 2 {money(975.75)}")


def split(s):
    cash = 1000.00

    def pay(total):
        open_payment(s, total)
        s.key("ctrl+a")
        s.type(f"{cash:.2f}")
        s.find("label", f"FALTA: {money(total - cash)}")
        s.key("F3")
        s.find("label", f"Efectivo: {money(cash)}")
        s.key("Down")
        s.wait(lambda: counter.chosen_method(s) == "Tarjeta", 5, "the card chosen for the rest")
        s.find("text", contains=f"{total - cash:.2f}")
        s.key("Return")

    total, sale, receipt = paid_sale(s, [QUEQUE, CAFE], pay)
    rest = cents(total) - cents(cash)
    assert [p[:2] for p in sale["payments"]] == [("Efectivo", cents(cash)), ("Tarjeta", rest)], sale
    assert sale["payments"][0][3] == 0, f"change given on a split: {sale}"
    expect_receipt(receipt, "Pago: Efectivo + Tarjeta", f"TOTAL: {money(total)}")


def credit_with_advance(s):
    advance = 500.00

    def pay(total):
        open_payment(s, total)
        s.click(s.find("label", "Venta a Crédito"))
        s.find("label", "Seleccionar Cliente (Requerido)")
        s.click(s.find("label", "Buscar por nombre, correo o teléfono..."))
        s.find("label", "Seleccionar Cliente")
        s.type("Solano")  # xdotool types no accented letters on this keymap
        s.click(s.find("list item", CUSTOMER))
        s.find("label", CUSTOMER)
        field = [t for t in s.find_all("text") if s.box(t)[0] > 560][0]
        s.fill(field, f"{advance:.2f}")
        s.find("label", f"FALTA: {money(total - advance)}")
        s.click(s.find("push button", "Efectivo"))
        s.key("Return")

    total, sale, receipt = paid_sale(s, [EMPANADA, QUEQUE], pay)
    debt = cents(total) - cents(advance)
    assert (sale["customer"], sale["credit"], sale["balance"]) == (CUSTOMER, 1, debt), sale
    assert [p[:2] for p in sale["payments"]] == [("Efectivo", cents(advance))], sale
    credited = s.query("SELECT c.name, p.amount FROM credit_payments p JOIN customers c ON c.id = p.customer_id "
                       "WHERE p.invoice_id = ?", sale["id"])
    assert [(n, cents(a)) for n, a in credited] == [(CUSTOMER, cents(advance))], credited
    expect_receipt(receipt, f"Cliente: {CUSTOMER}", f"TOTAL: {money(total)}", f"Abono: {money(advance)}",
                   f"Saldo: {money(debt / 100)}")


def scan_while_paying(s):
    """A scan while the payment dialog is up is the next customer's, never the amount paid."""
    ready_for_a_customer(s)
    scan_all(s, [BAGUETTE])
    field = open_payment(s, 1250.00)
    s.scan(QUEQUE)
    time.sleep(1.0)
    assert s.text(field) == "1250.00", f"the scan reached 'Paga con': {s.text(field)!r}"
    assert s.has("label", "CAMBIO: ₡0.00"), "the scan changed the payment"
    stored = s.query("SELECT COUNT(*) FROM invoices")[0][0]
    s.key("Return")
    s.wait(lambda: s.query("SELECT COUNT(*) FROM invoices")[0][0] == stored + 1, 10, "the sale stored")
    assert last_sale(s)["lines"] == {BAGUETTE: 1}, last_sale(s)
    # The code read while paying opens the next sale.
    counter.confirm_quantity(s)
    counter.settle_cart(s, [QUEQUE])
    counter.pay(s, "Tarjeta", 2300.00, 2300.00)
    assert last_sale(s)["lines"] == {QUEQUE: 1}, last_sale(s)


def scan_after_a_refused_tile(s):
    """A sold-out tile and a sold-out scan are refused; the scan after them lands once, in the cart."""
    ready_for_a_customer(s)
    s.press("filler", SOLD_OUT[0])  # a tile is found by its tool tip
    s.find(contains="no tiene stock disponible")
    s.scan(SOLD_OUT[1])
    time.sleep(0.5)
    assert not s.has("label", "Cantidad"), "the sold-out product was offered"
    search = s.find("text", "Buscar producto por nombre, ID o código...")
    assert s.text(search) == "", f"the refused code stays in the search: {s.text(search)!r}"
    s.scan(CAFE, wait=False)
    counter.confirm_quantity(s)
    counter.settle_cart(s, [CAFE])
    counter.pay(s, "Tarjeta", 850.50, 850.50)
    assert last_sale(s)["lines"] == {CAFE: 1}, last_sale(s)


def scan_after_a_cart_button(s):
    """After the cart's "+" the scanner's keys go to the search again, not to the button."""
    ready_for_a_customer(s)
    scan_all(s, [LECHE])
    s.click(counter.cart_plus(s))
    counter.settle_cart(s, [LECHE, LECHE])
    s.scan(BAGUETTE, wait=False)
    counter.confirm_quantity(s)
    counter.settle_cart(s, [LECHE, LECHE, BAGUETTE])
    total = 2 * 975.75 + 1250.00
    counter.pay(s, "Tarjeta", total, total)
    assert last_sale(s)["lines"] == {LECHE: 2, BAGUETTE: 1}, last_sale(s)
