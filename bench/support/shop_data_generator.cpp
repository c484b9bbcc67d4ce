/*
 * Fills a database with a shop's days of trade, from the oldest to the last, one transaction a
 * day. A first transaction seeds sellers, products, customers and payment methods, whose ids the
 * days rely on. Each day opens a closure and a shift, makes its sales, collects the credit debts
 * due, adds cash movements and then closes, except the last day, which stays open. Running stock
 * is kept in memory and stored in the products at the end. Credit decisions draw from a random
 * engine of their own, and the payments they schedule wait in a map until their day comes.
 */
#include "support/shop_data_generator.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/categories_dao.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/invoice_item_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/daos/stock_movements_dao.h"

#include <cmath>
#include <map>
#include <random>

namespace {

// Nearest multiple of step, halves away from zero: 1,225 in steps of 50 is 24.5 steps, so it
// becomes 1,250. The step must not be zero.
double roundTo(double value, double step) { return std::round(value / step) * step; }

// Holds the state of a single run: the ids seeded, the running stock, the debts still to come and
// the summary. At least one product is needed, since every sale picks from the catalogue.
class Generator {
public:
    Generator(AppDatabase& db, const ShopDataOptions& options)
        : _db(db),
          _options(options),
          _random(options.seed),
          _creditRandom(options.seed ^ 0x63726564u),
          _products(db),
          _categories(db),
          _customers(db),
          _invoices(db),
          _items(db),
          _payments(db),
          _methods(db),
          _movements(db) {}

    ShopDataSummary run() {
        _db.connection().transaction([&] {
            _seedUsers();
            _seedCatalogue();
            _seedCustomers();
            _methods.seedDefaultMethods();
            // The method that accepts change becomes the cash method and the other the card
            // method; if several match, the last one read wins.
            for (const PaymentMethodModel& method : _methods.getAllMethods())
                (method.acceptsChange ? _cashMethod : _cardMethod) = method.id;
        });
        // A positive day count overrides the years. A year counts as 365 days, so leap days are
        // not added.
        const int days = _options.days > 0 ? _options.days : _options.years * 365;
        // Both ends count, hence the 1: 365 days ending on 2025-12-31 go back 364 and start on
        // 2025-01-01.
        const QDate first = _options.lastDay.addDays(1 - days);
        for (int d = 0; d < days; ++d) {
            const QDate day = first.addDays(d);
            _db.connection().transaction([&] { _runDay(day, d == days - 1); });
        }
        // Must follow the last day, when the running stock has its final values.
        _db.connection().transaction([&] { _storeStock(); });
        return _summary;
    }

private:
    int _uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    bool _chance(double p) { return std::bernoulli_distribution(p)(_random); }

    void _seedUsers() {
        // The sellers share the admin's stored hash when there is an admin; otherwise a fixed text
        // fills the column.
        const auto admin = _db.users().selectSingle(QStringLiteral("WHERE username = 'admin'"));
        const QString hash =
            admin ? admin->passwordHash : QStringLiteral("$2a$10$generatedgeneratedgeneratedgeneratedgeneratedgenera");
        for (const char* name : {"maria.vendedora", "jose.vendedor", "ana.supervisora"})
            _sellers.push_back(_db.users().insert(UsersCompanion::insert(QString::fromLatin1(name), hash)));
    }

    void _seedCatalogue() {
        std::vector<qint64> categoryIds;
        for (int c = 1; c <= _options.categories; ++c)
            categoryIds.push_back(
                _categories.addCategory(CategoriesCompanion::insert(QStringLiteral("Categoría %1").arg(c))));
        static const char* kinds[] = {"Pan",   "Queque",   "Galleta", "Empanada", "Bebida", "Café",  "Leche", "Jugo",
                                      "Arroz", "Frijoles", "Azúcar",  "Harina",   "Huevos", "Queso", "Jamón"};
        for (int p = 1; p <= _options.products; ++p) {
            // The exponent is drawn evenly, so cheap products are more common than dear ones. The
            // ends are about 200 and 9,897, which round to 200 and 9,900, and the added 50 makes
            // the range 250 to 9,950.
            const double price =
                roundTo(std::exp(std::uniform_real_distribution<double>(5.3, 9.2)(_random)), 50.0) + 50.0;
            ProductsCompanion values = ProductsCompanion::insert(
                QStringLiteral("%1 %2").arg(QString::fromUtf8(kinds[p % std::size(kinds)])).arg(p, 4, 10, QChar(u'0')),
                price);
            // Products go round the categories in turn; without categories the field is left
            // empty, which also avoids a modulo by zero.
            values.categoryId = categoryIds.empty() ? std::optional<qint64>() : categoryIds[p % categoryIds.size()];
            // Four fixed digits and nine from the number make thirteen: product 42 gets
            // 7441000000042.
            values.barcode = QStringLiteral("7441%1").arg(p, 9, 10, QChar(u'0'));
            // About one product in ten has no cost. For the others it is 45 to 80 % of the price,
            // so 450 to 800 for a price of 1,000.
            if (!_chance(0.1))
                values.cost = roundTo(price * std::uniform_real_distribution<double>(0.45, 0.8)(_random), 5.0);
            // Must agree with the divisor 1.13 in _sale, which takes the tax back out of the
            // price.
            values.tax = 13.0;
            values.stock = _uniform(0, 400);
            values.isActive = !_chance(0.03);
            values.isFavorite = _chance(0.02);
            const qint64 id = _products.addProduct(values);
            // The running stock starts from the value just stored, so the first stock movement of
            // a product follows on from its row.
            _catalogue.push_back({id, price, values.stock.value()});
        }
    }

    void _seedCustomers() {
        const QDateTime created(_options.lastDay.addYears(-6), QTime(9, 0));
        // Starts at 2 because _sale uses customer 1 for its ordinary sales and that row is not
        // made here.
        for (int c = 2; c <= _options.customers; ++c) {
            CustomersCompanion values = CustomersCompanion::insert(QStringLiteral("Cliente %1").arg(c),
                                                                   QStringLiteral("Cédula Fisica"), created);
            // Set explicitly so that the ids run from 2 to the customer count without gaps; _sale
            // draws from that range.
            values.id = c;
            values.identification = QStringLiteral("1%1").arg(c, 8, 10, QChar(u'0'));
            if (_chance(0.6)) values.phone = QStringLiteral("8%1").arg(_uniform(0, 9999999), 7, 10, QChar(u'0'));
            _customers.insertClient(values);
        }
    }

    void _runDay(const QDate& day, bool lastDay) {
        const QDateTime opening(day, QTime(7, 0));
        const double openingAmount = 50000.0;
        // The closure goes in before the shift, which carries its id.
        const qint64 closureId = _db.fiscalClosures().insert([&] {
            auto values = FiscalClosuresCompanion::insert(opening, QStringLiteral("open"));
            values.openingAmount = openingAmount;
            return values;
        }());
        // One seller works the whole day, and they take turns: with three sellers, 1 January gives
        // 1 % 3, the second one.
        const qint64 seller = _sellers[day.dayOfYear() % _sellers.size()];
        const qint64 shiftId = _db.workShifts().insert([&] {
            auto values = WorkShiftsCompanion::insert(closureId, seller, opening);
            values.openingAmount = openingAmount;
            return values;
        }());

        // Running totals of the day, changed by _sale and _collectDebts through references. The
        // opening amount is not in them; it is added on closing.
        double cash = 0.0;
        double card = 0.0;
        // Varies by a tenth either way: 300 gives 270 to 330. The division is whole, so fewer than
        // 10 sales a day do not vary.
        int sales = std::max(0, _options.salesPerDay + _uniform(-_options.salesPerDay / 10, _options.salesPerDay / 10));
        if (lastDay && _options.openDaySales > 0) sales = _options.openDaySales;
        // With 300 sales the slots are 144 seconds apart and up to 59 seconds are added, so the
        // second sale falls between 07:02:24 and 07:03:23.
        for (int s = 0; s < sales; ++s) {
            // Spread over 07:00 to 19:00, in order.
            const QDateTime at = opening.addSecs(qint64(s) * 12 * 3600 / std::max(1, sales) + _uniform(0, 59));
            _sale(at, closureId, shiftId, seller, cash, card);
        }

        // The order against the sales does not matter for today's credit, as its first payment is
        // due tomorrow at the earliest.
        _collectDebts(day, closureId, shiftId, seller, cash, card);

        const int movements = lastDay ? _options.openDayMovements : 2;
        for (int m = 0; m < movements; ++m) {
            // The first movement is always a withdrawal, so even an ordinary day with two
            // movements has one.
            const bool withdraw = m == 0 || _chance(0.3);
            const double amount = roundTo(std::uniform_real_distribution<double>(2000.0, 30000.0)(_random), 100.0);
            CashMovementsCompanion values;
            values.closureId = closureId;
            values.methodId = _cashMethod;
            values.userId = seller;
            values.amount = withdraw ? -amount : amount;
            values.type = withdraw ? QStringLiteral("withdraw") : QStringLiteral("add");
            values.description = withdraw ? QStringLiteral("Pago a proveedor") : QStringLiteral("Cambio");
            // Spread from 10:00 to 15:00, the last movement landing on the end: two of them fall
            // at 10:00 and 15:00. The lower bound of 1 avoids a division by zero when there is
            // just one.
            values.createdAt = opening.addSecs(3600 * 3 + qint64(m) * 5 * 3600 / std::max(1, movements - 1));
            values.workShiftId = shiftId;
            _db.cashMovements().insert(values);
            cash += withdraw ? -amount : amount;
            ++_summary.cashMovements;
        }
        ++_summary.closures;
        // Returning before _close leaves both the closure and its shift open.
        if (lastDay) {
            _summary.openClosureId = closureId;
            return;
        }
        _close(day, closureId, shiftId, openingAmount + cash, card);
    }

    void _sale(const QDateTime& at, qint64 closureId, qint64 shiftId, qint64 seller, double& cash, double& card) {
        // Decided first, from a stream of its own, so that a shop without
        // credit draws what it always drew.
        const bool credit = _options.creditShare > 0.0 && _options.customers >= 2 &&
                            std::bernoulli_distribution(_options.creditShare)(_creditRandom);
        InvoiceModel invoice;
        // About four in five sales go to customer 1. The inner max keeps the range valid when
        // there are fewer than two customers; the next line then puts the sale back on customer 1.
        invoice.customerId = _chance(0.8) ? 1 : _uniform(2, std::max(2, _options.customers));
        if (_options.customers < 2) invoice.customerId = 1;
        // A debt needs a customer other than 1, so this replaces the one drawn above.
        if (credit) invoice.customerId = _creditUniform(2, _options.customers);
        invoice.date = at;
        invoice.fiscalCloseId = closureId;
        invoice.userId = seller;
        invoice.workShiftId = shiftId;
        invoice.isSynced = true;

        // One to five lines: one to three, and half of the time up to two more.
        const int lines = _uniform(1, 3) + (_chance(0.5) ? _uniform(0, 2) : 0);
        struct Line {
            std::size_t product;
            qint64 quantity;
            double total;
        };
        std::vector<Line> picked;
        double total = 0.0;
        for (int l = 0; l < lines; ++l) {
            const std::size_t product = _pickProduct();
            const qint64 quantity = _chance(0.7) ? 1 : _uniform(2, 6);
            const double lineTotal = _catalogue[product].price * double(quantity);
            picked.push_back({product, quantity, lineTotal});
            total += lineTotal;
        }
        // Prices include the tax: a total of 1,130 splits into 1,000 and 130. The tax is the
        // remainder, not a rounded share of its own, so that the two parts add up to the total.
        invoice.subtotal = roundTo(total / 1.13, 0.01);
        invoice.tax = total - invoice.subtotal;
        invoice.total = total;
        // Inserted before its items, stock movements and payments, since they all refer to its id.
        const qint64 invoiceId = _invoices.insertInvoiceModel(invoice);
        ++_summary.invoices;
        if (!_summary.firstSale.isValid()) _summary.firstSale = at;
        _summary.lastSale = at;

        for (const Line& line : picked) {
            Stocked& product = _catalogue[line.product];
            _items.insertItemModel({0, invoiceId, product.id, line.quantity, product.price, line.total});
            // Records the stock before and after the line: 3 sold from 10 is stored as 10 and 7.
            // The same product may be picked twice in a sale, so the running stock must be lowered
            // before the next line is handled.
            auto movement =
                StockMovementsCompanion::insert(product.id, StockMovementType(StockMovementType::sale).dbValue(),
                                                line.quantity, product.stock, product.stock - line.quantity);
            movement.referenceInvoiceId = invoiceId;
            movement.userId = seller;
            movement.createdAt = at;
            _movements.insertMovement(movement);
            product.stock -= line.quantity;
            ++_summary.invoiceItems;
            ++_summary.stockMovements;
        }

        // Credit sales part here, after the items and stock: the payment split and the voiding
        // below are for sales paid at once.
        if (credit) {
            _creditSale(invoiceId, invoice, closureId, shiftId, cash);
            return;
        }

        // Cash, card, or both; cash is rounded up and change given back.
        const int how = _uniform(0, 9);
        // 0 to 3 pays all by card, 4 to 6 all in cash, 7 to 9 about half each. The cash part is
        // the remainder, so the parts add up to the total.
        const double cardPart = how < 4 ? total : how < 7 ? 0.0 : roundTo(total / 2.0, 5.0);
        const double cashPart = total - cardPart;
        if (cashPart > 0.0) {
            // Rounded up to the next thousand: 2,350 is paid with 3,000 and gets 650 back. Only
            // the 2,350 goes into the day's cash.
            const double received = std::ceil(cashPart / 1000.0) * 1000.0;
            _payments.insertPayment(
                {0, invoiceId, _cashMethod, cashPart, received, received - cashPart, at, std::nullopt});
            cash += cashPart;
            ++_summary.payments;
        }
        if (cardPart > 0.0) {
            _payments.insertPayment(
                {0, invoiceId, _cardMethod, cardPart, std::nullopt, std::nullopt, at, std::nullopt});
            card += cardPart;
            ++_summary.payments;
        }

        if (_chance(0.01)) {
            // A voided sale loses its payments and gets its stock back.
            _payments.deletePaymentsByInvoice(invoiceId);
            _invoices.voidInvoice(invoiceId);
            // Each line returns its quantity through a movement of its own, dated a minute after
            // the sale, so the movements still lead to the running stock.
            for (const Line& line : picked) {
                Stocked& product = _catalogue[line.product];
                auto movement = StockMovementsCompanion::insert(
                    product.id, StockMovementType(StockMovementType::saleReversal).dbValue(), line.quantity,
                    product.stock, product.stock + line.quantity);
                movement.referenceInvoiceId = invoiceId;
                movement.userId = seller;
                movement.note = QStringLiteral("Reversión por anulación de factura #%1").arg(invoiceId);
                movement.createdAt = at.addSecs(60);
                _movements.insertMovement(movement);
                product.stock += line.quantity;
                ++_summary.stockMovements;
            }
            // Takes the sale back out of the day's totals, so that the closing expects only
            // payments that still exist. The comparisons count as 0 or 1, so a split sale removes
            // two payments.
            cash -= cashPart;
            card -= cardPart;
            _summary.payments -= (cashPart > 0.0) + (cardPart > 0.0);
            ++_summary.voidedInvoices;
        }
    }

    int _creditUniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_creditRandom); }
    bool _creditChance(double p) { return std::bernoulli_distribution(p)(_creditRandom); }

    // A third with an advance in cash; a few voided (their balance 0, their
    // credit payments kept); most of the rest paid off in one to three
    // payments within 60 days, some paid in part, some never.
    void _creditSale(qint64 invoiceId, const InvoiceModel& invoice, qint64 closureId, qint64 shiftId, double& cash) {
        ++_summary.creditInvoices;
        double balance = invoice.total;
        if (_creditChance(1.0 / 3.0)) {
            const double advance =
                roundTo(invoice.total * std::uniform_real_distribution<double>(0.2, 0.5)(_creditRandom), 50.0);
            // Rounding could give nothing or the whole total for a small sale; the advance is then
            // skipped and the full amount is owed.
            if (advance > 0.0 && advance < invoice.total) {
                // The advance is stored both as a payment of the invoice and as a credit payment,
                // but goes into the cash once.
                _payments.insertPayment({0, invoiceId, _cashMethod, advance, advance, 0.0, invoice.date, std::nullopt});
                ++_summary.payments;
                _creditPayment(invoice.customerId, invoiceId, _cashMethod, closureId, shiftId, advance, invoice.date,
                               QStringLiteral("Prima / Adelanto inicial"));
                cash += advance;
                balance -= advance;
            }
        }
        // Runs after the advance, so the stored balance is what is still owed.
        _db.connection().execute(QStringLiteral("UPDATE invoices SET is_credit = 1, balance = ? WHERE id = ?"),
                                 {balance, invoiceId}, {QStringLiteral("invoices")});
        if (_creditChance(0.05)) {
            _payments.deletePaymentsByInvoice(invoiceId);
            _invoices.voidInvoice(invoiceId);
            _db.connection().execute(QStringLiteral("UPDATE invoices SET balance = 0 WHERE id = ?"), {invoiceId},
                                     {QStringLiteral("invoices")});
            ++_summary.voidedInvoices;
            ++_summary.voidedCreditInvoices;
            // Leaving here schedules no payments, so nothing is collected later for a voided
            // invoice.
            return;
        }
        // Below 0.8 the debt is paid off in one to three parts, from 0.8 to 0.9 one part pays
        // half, and above that nothing is paid.
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(_creditRandom);
        const int parts = u < 0.8 ? _creditUniform(1, 3) : u < 0.9 ? 1 : 0;
        const bool paysAll = u < 0.8;
        double left = balance;
        QDate when = invoice.date.date();
        for (int p = 0; p < parts; ++p) {
            // At least a day after the sale or the part before, and at most 20, so three parts end
            // within 60 days.
            when = when.addDays(_creditUniform(1, 20));
            // The last part takes whatever is left, so rounding leaves no remainder: 10,000 in
            // three parts gives 3,350, 3,350 and 3,300.
            double amount = p == parts - 1 ? left : roundTo(left / double(parts - p), 50.0);
            if (!paysAll) amount = roundTo(left / 2.0, 50.0);
            if (amount <= 0.0) break;
            // Payments due after the last generated day stay in the map uncollected, and their
            // invoices keep a balance.
            _debts.emplace(when, Debt{invoiceId, invoice.customerId, amount, paysAll && p == parts - 1});
            left -= amount;
        }
    }

    // The payments due today, each in this day's closure and shift.
    void _collectDebts(const QDate& day, qint64 closureId, qint64 shiftId, qint64 seller, double& cash, double& card) {
        // Several payments can share a day, so the whole range with this key is taken.
        const auto [from, to] = _debts.equal_range(day);
        for (auto due = from; due != to; ++due) {
            const Debt& debt = due->second;
            const bool inCash = _creditChance(0.7);
            const qint64 method = inCash ? _cashMethod : _cardMethod;
            const QDateTime at(day, QTime(_creditUniform(8, 18), _creditUniform(0, 59)));
            // Rounding to two decimals keeps floating-point residue out of the balance, so a debt
            // paid off ends at 0.
            _db.connection().execute(QStringLiteral("UPDATE invoices SET balance = ROUND(balance - ?, 2) WHERE id = ?"),
                                     {debt.amount, debt.invoiceId}, {QStringLiteral("invoices")});
            _creditPayment(debt.customerId, debt.invoiceId, method, closureId, shiftId, debt.amount, at,
                           QStringLiteral("Abono de deuda"));
            // Card payments of debts are entered as movements too; the method id tells them from
            // cash.
            CashMovementsCompanion values =
                CashMovementsCompanion::insert(closureId, debt.amount, QStringLiteral("add"));
            values.methodId = method;
            values.userId = seller;
            values.description = QStringLiteral("Abono Factura #%1 (%2)")
                                     .arg(debt.invoiceId)
                                     .arg(inCash ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"));
            values.createdAt = at;
            values.workShiftId = shiftId;
            _db.cashMovements().insert(values);
            ++_summary.cashMovements;
            (inCash ? cash : card) += debt.amount;
            if (debt.last) ++_summary.paidOffCreditInvoices;
        }
        // Erased after the loop, because erasing an entry inside it would invalidate the iterator
        // in use.
        _debts.erase(from, to);
    }

    // Stores and counts the payment only; the callers adjust the invoice's balance and the day's
    // totals.
    void _creditPayment(qint64 customerId, qint64 invoiceId, qint64 methodId, qint64 closureId, qint64 shiftId,
                        double amount, const QDateTime& at, const QString& note) {
        CreditPaymentsCompanion values =
            CreditPaymentsCompanion::insert(customerId, invoiceId, methodId, closureId, amount);
        values.workShiftId = shiftId;
        values.date = at;
        values.note = note;
        _db.creditPayments().insert(values);
        ++_summary.creditPayments;
    }

    // A few products sell far more than the rest.
    std::size_t _pickProduct() {
        // Cubing pulls the draws towards the start: with 800 products, u = 0.5 gives index 100, so
        // half of the picks fall on the first eighth. The min keeps the index inside the
        // catalogue.
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(_random);
        return std::min(_catalogue.size() - 1, std::size_t(double(_catalogue.size()) * u * u * u));
    }

    void _close(const QDate& day, qint64 closureId, qint64 shiftId, double expectedCash, double expectedCard) {
        const QDateTime closing(day, QTime(19, 30));
        // Four closings in five match. The others may be off by up to 2,000 in steps of 100: a
        // draw of -5 on 250,000 counts 249,500 and leaves -500.
        const double countedCash = expectedCash + (_chance(0.8) ? 0.0 : double(_uniform(-20, 20)) * 100.0);
        const double difference = countedCash - expectedCash;
        struct Count {
            const char* method;
            double expected;
            double counted;
        };
        // The card is counted exactly as expected, so a difference can come only from the cash,
        // which includes the opening amount.
        const Count counts[] = {{"Efectivo", expectedCash, countedCash}, {"Tarjeta", expectedCard, expectedCard}};
        // A day has one shift, so the closure and the shift get the same figures.
        for (const Count& count : counts) {
            const QString method = QString::fromLatin1(count.method);
            const double expected = count.expected;
            const double counted = count.counted;
            FiscalClosureDetailsCompanion detail;
            detail.closureId = closureId;
            detail.paymentMethod = method;
            detail.expectedAmount = expected;
            detail.countedAmount = counted;
            detail.difference = counted - expected;
            detail.note = QString();
            detail.createdAt = closing;
            _db.fiscalClosureDetails().insert(detail);

            WorkShiftDetailsCompanion shiftDetail;
            shiftDetail.workShiftId = shiftId;
            shiftDetail.paymentMethod = method;
            shiftDetail.expectedAmount = expected;
            shiftDetail.countedAmount = counted;
            shiftDetail.difference = counted - expected;
            shiftDetail.createdAt = closing;
            _db.workShiftDetails().insert(shiftDetail);
        }

        WorkShiftsCompanion shift;
        shift.endTime = closing;
        shift.reportedCash = countedCash;
        shift.difference = difference;
        shift.status = QStringLiteral("closed");
        _db.workShifts().update(shift, QStringLiteral("id = ?"), {shiftId});

        FiscalClosuresCompanion closure;
        closure.endDateTime = closing;
        // The closure stores the expected cash, the shift above the counted cash; the two differ
        // by the difference.
        closure.totalCash = expectedCash;
        closure.totalCard = expectedCard;
        closure.status = QStringLiteral("closed");
        // More counted than expected is sobrante, less is faltante.
        closure.balanceStatus = difference > 0.0   ? QStringLiteral("sobrante")
                                : difference < 0.0 ? QStringLiteral("faltante")
                                                   : QStringLiteral("ok");
        _db.fiscalClosures().update(closure, QStringLiteral("id = ?"), {closureId});
    }

    void _storeStock() {
        // Until this runs, the product rows keep their seeded stock while the movements have moved
        // on.
        for (const Stocked& product : _catalogue) {
            ProductsCompanion values;
            values.id = product.id;
            values.stock = product.stock;
            _products.updateProduct(values);
        }
    }

    struct Debt {
        qint64 invoiceId;
        qint64 customerId;
        double amount;
        // True only for the payment that settles the invoice; it drives the count of paid-off
        // invoices.
        bool last;
    };

    // The id and price do not change during the run; the stock follows each sale and reversal.
    struct Stocked {
        qint64 id;
        double price;
        qint64 stock;
    };

    AppDatabase& _db;
    ShopDataOptions _options;
    std::mt19937_64 _random;
    std::mt19937_64 _creditRandom;
    // Keyed by the day each payment is due.
    std::multimap<QDate, Debt> _debts;
    ProductsDao _products;
    CategoriesDao _categories;
    CustomerDao _customers;
    InvoiceDao _invoices;
    InvoiceItemDao _items;
    PaymentDao _payments;
    PaymentMethodDao _methods;
    StockMovementsDao _movements;
    std::vector<qint64> _sellers;
    std::vector<Stocked> _catalogue;
    // Both method ids stay 0 until run has read the methods, so no payment may be made before
    // that.
    qint64 _cashMethod = 0;
    qint64 _cardMethod = 0;
    ShopDataSummary _summary;
};

}  // namespace

// A new generator for each call, so no stock, debt or count carries over from one database to the
// next.
ShopDataSummary generateShopData(AppDatabase& db, const ShopDataOptions& options) {
    return Generator(db, options).run();
}
