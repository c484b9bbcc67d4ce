#pragma once
// A register in the middle of its day, written straight into the tables of a
// seeded database: the default methods plus "Sinpe" and a credit method, the
// open closure with two cashiers' shifts, their sales (cash, card, split, one
// voided, one on credit) and their cash movements. Depends on the app only,
// so the screenshot tool can seed a file with it too.
//
//   const RegisterScene scene = RegisterScene::seed(db, clock.now(), FakeUserAccounts::hashOf("clave"));
//
// Times are minutes after `start`. Ana opened the register (opening 20,000,
// her shift's opening too) and works from minute 0; Beto's shift starts at
// minute 120 with 5,000.
//
// What that makes, per method: the closure's totals Efectivo 12,700,
// Tarjeta 2,500, Sinpe 1,700; Ana's shift Efectivo 27,500 (with her
// opening), Tarjeta 2,500, Sinpe 1,500; Beto's Efectivo 10,200, Sinpe 200.
//
// | minute | shift | what                                            |
// |--------|-------|-------------------------------------------------|
// | 10     | Ana   | sale 3,000 cash                                 |
// | 15     | Ana   | add 5,000 cash "Cambio para caja"               |
// | 20     | Ana   | sale 2,500 card                                 |
// | 30     | Ana   | sale 1,000 cash + 1,500 Sinpe                   |
// | 40     | Ana   | sale 4,000, voided (no payment left)            |
// | 45     | Ana   | withdraw -1,500 cash "Pago a proveedor"         |
// | 130    | Beto  | sale 6,000 cash                                 |
// | 140    | Beto  | sale 8,000 on credit, nothing paid              |
// | 150    | Beto  | withdraw -800 cash "Almuerzo", personal expense |
// | 160    | Beto  | add 200 Sinpe without description               |

#include <QDateTime>
#include <QString>
#include <vector>

class AppDatabase;

struct RegisterScene {
    static constexpr double kOpening = 20000.0;
    static constexpr double kBetoOpening = 5000.0;

    qint64 cash = 0;
    qint64 card = 0;
    qint64 sinpe = 0;
    qint64 credit = 0;  // "Crédito", which the cash dialogs never offer
    qint64 ana = 0;
    qint64 beto = 0;
    qint64 closure = 0;
    qint64 anaShift = 0;
    qint64 betoShift = 0;
    std::vector<qint64> anaSales{};   // in time order; the last one is voided
    std::vector<qint64> betoSales{};  // the second is the credit sale
    std::vector<qint64> anaMovements{};
    std::vector<qint64> betoMovements{};
    QDateTime start{};

    QDateTime at(int minutes) const { return start.addSecs(qint64(minutes) * 60); }

    // Users "ana" and "beto" get `passwordHash`.
    static RegisterScene seed(AppDatabase& db, const QDateTime& start, const QString& passwordHash);
};
