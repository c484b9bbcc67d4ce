/*
 * Writes the scene's rows parents first, because the id each insert returns goes into the rows
 * after it: methods and users, then the closure, the two shifts, and last the sales and movements.
 * The helpers in the unnamed namespace each write one method, sale or movement and return its id,
 * and seed() gathers those ids in the struct it returns. Times all come from at(), so `start` has
 * to be set before any row is dated.
 */
#include "support/register_scene.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/payment_method_dao.h"

#include <optional>
#include <utility>

namespace {

// Looks the name up first and inserts an active method only when none matches exactly, so a
// default method is reused instead of doubled.
qint64 method(AppDatabase& db, const QString& name) {
    for (const PaymentMethodModel& m : db.paymentMethodDao().getAllMethods())
        if (m.name == name) return m.id;
    PaymentMethodModel added;
    added.name = name;
    added.isActive = true;
    return db.paymentMethodDao().insertPaymentMethod(added);
}

struct Sale {
    qint64 user = 0;
    qint64 shift = 0;
    QDateTime date{};
    std::vector<std::pair<qint64, double>> payments{};
    double total = 0.0;
    bool credit = false;
    bool voided = false;
};

// Inserts the invoice first because its payments need its id. A credit sale owes its whole total
// as balance, and a voided one keeps its total but gets no payment rows, so the 4,000 at minute 40
// adds nothing to any method.
qint64 sale(AppDatabase& db, qint64 closure, const Sale& s) {
    InvoicesCompanion values = InvoicesCompanion::insert(1, closure, s.user, s.date, s.total, s.total);
    values.workShiftId = s.shift;
    if (s.credit) {
        values.isCredit = true;
        values.balance = s.total;
    }
    if (s.voided) values.status = QStringLiteral("voided");
    const qint64 id = db.invoices().insert(values);
    // A void takes the sale's payments away.
    if (s.voided) return id;
    for (const auto& [methodId, amount] : s.payments) {
        PaymentsCompanion payment = PaymentsCompanion::insert(id, methodId, amount);
        payment.date = s.date;
        db.payments().insert(payment);
    }
    return id;
}

// The sign of `amount` picks the kind and stays in the stored amount: -1500 is a "withdraw" of
// -1500, while zero or more is an "add". A `description` of nullopt is passed on as such, not as
// an empty text.
qint64 movement(AppDatabase& db, qint64 closure, qint64 user, qint64 shift, const QDateTime& at, qint64 methodId,
                double amount, std::optional<QString> description, bool personal = false) {
    CashMovementsCompanion values = CashMovementsCompanion::insert(closure, amount, amount < 0 ? "withdraw" : "add");
    values.methodId = methodId;
    values.userId = user;
    values.workShiftId = shift;
    values.createdAt = at;
    values.description = std::move(description);
    values.isPersonalExpense = personal;
    return db.cashMovements().insert(values);
}

}  // namespace

RegisterScene RegisterScene::seed(AppDatabase& db, const QDateTime& start, const QString& passwordHash) {
    RegisterScene s;
    s.start = start;
    db.paymentMethodDao().seedDefaultMethods();
    s.cash = method(db, QStringLiteral("Efectivo"));
    s.card = method(db, QStringLiteral("Tarjeta"));
    s.sinpe = method(db, QStringLiteral("Sinpe"));
    s.credit = method(db, QStringLiteral("Crédito"));
    s.ana = db.users().insert(UsersCompanion::insert(QStringLiteral("ana"), passwordHash));
    s.beto = db.users().insert(UsersCompanion::insert(QStringLiteral("beto"), passwordHash));

    FiscalClosuresCompanion closure = FiscalClosuresCompanion::insert(start, QStringLiteral("open"));
    closure.openingAmount = kOpening;
    s.closure = db.fiscalClosures().insert(closure);
    WorkShiftsCompanion anaShift = WorkShiftsCompanion::insert(s.closure, s.ana, start);
    anaShift.openingAmount = kOpening;
    s.anaShift = db.workShifts().insert(anaShift);
    WorkShiftsCompanion betoShift = WorkShiftsCompanion::insert(s.closure, s.beto, s.at(120));
    betoShift.openingAmount = kBetoOpening;
    s.betoShift = db.workShifts().insert(betoShift);

    // Adds the total up from the payments, so the two cannot disagree: 1,000 cash and 1,500 Sinpe
    // make a sale of 2,500. It reads the closure, user and shift ids from `s`, so it may run only
    // once those are set.
    const auto anaSale = [&](int minute, std::vector<std::pair<qint64, double>> payments, bool voided = false) {
        Sale one{s.ana, s.anaShift, s.at(minute), std::move(payments)};
        for (const auto& payment : one.payments) one.total += payment.second;
        one.voided = voided;
        s.anaSales.push_back(sale(db, s.closure, one));
    };
    anaSale(10, {{s.cash, 3000.0}});
    s.anaMovements.push_back(
        movement(db, s.closure, s.ana, s.anaShift, s.at(15), s.cash, 5000.0, QStringLiteral("Cambio para caja")));
    anaSale(20, {{s.card, 2500.0}});
    anaSale(30, {{s.cash, 1000.0}, {s.sinpe, 1500.0}});
    anaSale(40, {{s.cash, 4000.0}}, true);
    s.anaMovements.push_back(
        movement(db, s.closure, s.ana, s.anaShift, s.at(45), s.cash, -1500.0, QStringLiteral("Pago a proveedor")));

    // The totals are given by hand here, since this path does not go through the lambda that sums
    // payments. The credit sale needs that: with no payments a sum would give 0 instead of 8,000.
    s.betoSales.push_back(sale(db, s.closure, Sale{s.beto, s.betoShift, s.at(130), {{s.cash, 6000.0}}, 6000.0}));
    Sale onCredit{s.beto, s.betoShift, s.at(140), {}, 8000.0};
    onCredit.credit = true;
    s.betoSales.push_back(sale(db, s.closure, onCredit));
    s.betoMovements.push_back(
        movement(db, s.closure, s.beto, s.betoShift, s.at(150), s.cash, -800.0, QStringLiteral("Almuerzo"), true));
    s.betoMovements.push_back(movement(db, s.closure, s.beto, s.betoShift, s.at(160), s.sinpe, 200.0, std::nullopt));
    return s;
}
