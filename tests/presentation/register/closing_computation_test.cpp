/*
 * Checks the closing arithmetic on plain values, without database or window. Small builders fill a
 * ClosingSource with methods, payments, movements, shifts and typed counts. closing::compute turns
 * it into one row per method, a balance status and an ordered JSON map, and closing::cloudReport
 * extends that map for the cloud. Each test builds its own source, so the cases do not affect each
 * other.
 */
#include "presentation/screens/register/closing/closing_computation.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

PaymentMethodModel method(qint64 id, const QString& name) {
    PaymentMethodModel m;
    m.id = id;
    m.name = name;
    return m;
}
PaymentModel paid(qint64 methodId, double amount) {
    PaymentModel p;
    p.methodId = methodId;
    p.amount = amount;
    return p;
}
// The amount and the type are passed on exactly as given, even if they contradict each other,
// because the tests check how such stored movements are read.
CashMovementModel moved(std::optional<qint64> methodId, double amount, const QString& type,
                        std::optional<QString> description = std::nullopt, bool personal = false,
                        std::optional<qint64> shift = std::nullopt) {
    CashMovementModel m;
    m.methodId = methodId;
    m.amount = amount;
    m.type = type;
    m.description = std::move(description);
    m.isPersonalExpense = personal;
    m.workShiftId = shift;
    return m;
}

// A closure with three methods and a 20000 opening amount, but no payments, movements, counts or
// shifts. Tests add just what they examine, so every expected amount starts at 0.
ClosingSource baseSource() {
    ClosingSource source;
    source.closureId = 7;
    source.startTime = QDateTime(QDate(2024, 5, 10), QTime(8, 5));
    source.closingTime = QDateTime(QDate(2024, 5, 10), QTime(18, 30));
    source.openingAmount = 20000;
    source.methods = {method(1, "Efectivo"), method(2, "Tarjeta"), method(3, "SINPE")};
    return source;
}

// Returns a reference into the given result, which must therefore outlive it; do not call this on
// a temporary. A missing row throws, which fails the test with a clear reason.
const FiscalClosureDetailModel& rowOf(const ClosingResult& result, const QString& name) {
    for (const auto& row : result.rows)
        if (row.paymentMethod == name) return row;
    throw std::runtime_error("no row");
}

}  // namespace

TEST(ClosingComputation, BalanceStatusIsOkOnlyForAZeroDifference) {
    // Only floating-point noise is forgiven. 1e-7 is still ok, but 0.004, which would round to
    // 0.00, is already a surplus.
    const struct {
        double difference;
        const char* status;
    } cases[] = {{0.0, "ok"},          {1e-7, "ok"},       {-1e-7, "ok"},      {0.004, "sobrante"},
                 {-0.004, "faltante"}, {0.01, "sobrante"}, {-25.5, "faltante"}};
    for (const auto& c : cases) EXPECT_EQ(closing::balanceStatusOf(c.difference), c.status) << c.difference;
}

TEST(ClosingComputation, AmountTextsCountsAndFileNames) {
    // Two decimals without thousands separators. -0.001 must lose its sign as well as its digits,
    // and 0.005 is rounded up to 0.01.
    const struct {
        double amount;
        const char* text;
    } amounts[] = {
        {1500, "1500.00"}, {-20.5, "-20.50"}, {-0.001, "0.00"}, {1234567.891, "1234567.89"}, {0.005, "0.01"}};
    for (const auto& c : amounts) EXPECT_EQ(closing::amountText(c.amount), c.text) << c.amount;

    // What cannot be read as a finite number counts as 0 instead of failing, and that includes
    // "inf". Commas are skipped, and a third decimal is kept, not rounded.
    const struct {
        const char* typed;
        double value;
    } counts[] = {{"1,250.50", 1250.5}, {"", 0},    {"abc", 0},        {"2,500,000", 2500000},
                  {"1.2.3", 0},         {"inf", 0}, {"10.004", 10.004}};
    for (const auto& c : counts) EXPECT_DOUBLE_EQ(closing::countValue(c.typed), c.value) << c.typed;

    // The number is padded to three digits and simply grows beyond them.
    EXPECT_EQ(closing::reportFileName(7), "reporte_cierre_007.pdf");
    EXPECT_EQ(closing::reportFileName(42), "reporte_cierre_042.pdf");
    EXPECT_EQ(closing::reportFileName(1234), "reporte_cierre_1234.pdf");
}

TEST(ClosingComputation, CountsAgainstPaymentsSummedInCents) {
    // The payments add up to 1250.35 + 10.10 = 1260.45. The counts are compared as typed: 1260.454
    // is 0.004 over and 1260.446 is 0.004 short, although one of them would round to the expected
    // cents.
    const struct {
        const char* cash;
        const char* status;
    } cases[] = {{"1,260.45", "ok"}, {"1260.46", "sobrante"}, {"1260.454", "sobrante"}, {"1260.446", "faltante"}};
    for (const auto& c : cases) {
        ClosingSource source = baseSource();
        source.payments = {paid(1, 1250.35), paid(1, 10.10)};
        source.counts = {{"Efectivo", c.cash}};
        const ClosingResult result = closing::compute(source);
        EXPECT_EQ(result.balanceStatus, c.status) << c.cash;
        EXPECT_DOUBLE_EQ(rowOf(result, "Efectivo").expectedAmount, 1260.45);
        // A method with nothing still gets its row.
        const auto& sinpe = rowOf(result, "SINPE");
        EXPECT_EQ(sinpe.expectedAmount, 0.0);
        EXPECT_EQ(sinpe.countedAmount, 0.0);
        EXPECT_EQ(sinpe.difference, 0.0);
    }
}

TEST(ClosingComputation, MovementTypesAndSigns) {
    // The type decides the direction and the stored sign is ignored, so a withdraw of 200 and one
    // of -200 both take 200 out. Upper and lower case are equal, but "add " with its space matches
    // no type. Unknown types and movements without a method are left out of the totals and the
    // list alike.
    const struct {
        std::optional<qint64> method;
        double stored;
        const char* type;
        double cashExpected;
        double additions;
        double withdrawals;
        std::size_t listed;
    } cases[] = {
        {1, -200, "withdraw", -200, 0, 200, 1},
        {1, 200, "withdraw", -200, 0, 200, 1},
        {1, 50, "ADD", 50, 50, 0, 1},
        {1, 50, "ingreso", 50, 50, 0, 1},
        {1, -30, "Retiro", -30, 0, 30, 1},
        {1, 30, "gasto", -30, 0, 30, 1},
        {1, 50, "add ", 0, 0, 0, 0},
        {1, 50, "ajuste", 0, 0, 0, 0},
        {std::nullopt, 80, "add", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ClosingSource source = baseSource();
        source.movements = {moved(c.method, c.stored, c.type)};
        // The source has no payments, so the expected cash is the effect of this one movement.
        const ClosingResult result = closing::compute(source);
        EXPECT_DOUBLE_EQ(rowOf(result, "Efectivo").expectedAmount, c.cashExpected) << c.type << " " << c.stored;
        EXPECT_DOUBLE_EQ(result.additions, c.additions) << c.type;
        EXPECT_DOUBLE_EQ(result.withdrawals, c.withdrawals) << c.type;
        EXPECT_EQ(result.data["movementsList"].size(), c.listed) << c.type;
    }
}

TEST(ClosingComputation, ShiftEntriesCountEveryMovementOfTheShift) {
    ClosingSource source = baseSource();
    source.shiftsEnabled = true;
    ClosingShiftSource shift;
    shift.shift.id = 4;
    shift.shift.startTime = QDateTime(QDate(2024, 5, 10), QTime(8, 5));
    shift.user = "maria";
    // A counted detail, even one of zeros, is needed for the shift to be listed at all.
    shift.details = {{0, 4, "Efectivo", 0, 0, 0}};
    source.shifts = {shift};
    // Shift 4 gets 50 in and 80 + 20 = 100 out, also from the movement without a method. The last
    // movement belongs to shift 9 and must not show up in its entry.
    source.movements = {moved(1, 50, "add ", {}, false, 4), moved(std::nullopt, -80, "withdraw", {}, false, 4),
                        moved(1, 20, "ajuste", {}, false, 4), moved(1, 10, "add", {}, false, 9)};
    const ClosingResult result = closing::compute(source);
    const ordered_json& entry = result.data["shiftsList"][0];
    EXPECT_EQ(entry["additions"], "50.00");     // "add " counts here, not at the closure level
    EXPECT_EQ(entry["withdrawals"], "100.00");  // anything else is money taken out
    // The shift has no end time, so the report shows a placeholder.
    EXPECT_EQ(entry["end"], "--:--");
    // The closure counts by stricter rules: of the four movements only the plain "add" of 10 is an
    // addition.
    EXPECT_EQ(result.additions, 10.0);
}

TEST(ClosingComputation, TheFloatIsCountedAtOneLevelOnly) {
    // The shift's count holds its float of 20,000; the closure's expected
    // amounts hold only the 5,000 sold.
    ClosingSource source = baseSource();
    source.shiftsEnabled = true;
    source.payments = {paid(1, 5000)};
    ClosingShiftSource counted;
    counted.shift.id = 1;
    counted.shift.openingAmount = 20000;
    // Expected and counted are both 25000, the float of 20000 plus the 5000 sold.
    counted.details = {{0, 1, "Efectivo", 25000, 25000, 0}};
    ClosingShiftSource uncounted;  // still open: its float is not in any count
    uncounted.shift.id = 2;
    uncounted.shift.openingAmount = 5000;
    source.shifts = {uncounted, counted};
    const ClosingResult result = closing::compute(source);
    // 25000 - 20000 = 5000. Subtracting the open shift's float as well would give 0 and report a
    // shortage that does not exist.
    EXPECT_DOUBLE_EQ(rowOf(result, "Efectivo").countedAmount, 5000);
    EXPECT_EQ(result.balanceStatus, "ok");

    // Typed counts are taken as typed, also with shifts on.
    source.counts = {{"Efectivo", "25,000"}};
    EXPECT_EQ(closing::compute(source).balanceStatus, "sobrante");
    // Without shifts and without counts every method reports 0.
    source.counts.clear();
    source.shiftsEnabled = false;
    // With shifts off the shift's count is not used either, so 0 stands against 5000.
    EXPECT_EQ(closing::compute(source).balanceStatus, "faltante");
}

TEST(ClosingComputation, GoldenClosingMapAndCloudReport) {
    ClosingSource source = baseSource();
    // The figures to follow in the map: cash is 15000 + 2000 - 500 - 100 = 16400 and card 3000.50,
    // together 19400.50. Sales are the payments alone, 18000.50. The opening amount is reported
    // but is part of neither sum.
    source.payments = {paid(1, 15000), paid(2, 3000.5)};
    source.movements = {moved(1, 2000, "add", QStringLiteral("  Cambio  ")),
                        moved(1, -500, "withdraw", QStringLiteral(" almuerzo "), true),
                        moved(1, -100, "gasto", std::nullopt, true)};
    source.counts = {{"Efectivo", "16,400"}, {"Tarjeta", "3,000.50"}};
    source.observation = QStringLiteral("Todo en orden");
    const ClosingResult result = closing::compute(source);
    // Compares the whole text, so the order of the keys is fixed too. The no-break space in the
    // times stands in ordinary literals between the raw ones, because a raw string would keep the
    // escape as typed characters.
    EXPECT_EQ(result.data.dump(),
              std::string(R"({"closingNumber":"7","date":"10/05/2024","userOpen":"admin","userClose":"admin",)"
                          R"("openTime":"8:05 a.)"
                          "\u00A0"
                          R"(m.","closeTime":"6:30 p.)"
                          "\u00A0"
                          R"(m.","openingAmount":"20000.00",)"
                          R"("totalSales":"18000.50","expectedAdjusted":"19400.50","totalReported":"19400.50",)"
                          R"("difference":"0.00","withdrawals":"600.00","additions":"2000.00","paymentMethods":[)"
                          R"({"name":"Efectivo","expected":"16400.00","amount":"16400.00"},)"
                          R"({"name":"Tarjeta","expected":"3000.50","amount":"3000.50"},)"
                          R"({"name":"SINPE","expected":"0.00","amount":"0.00"}],"observations":"Todo en orden",)"
                          R"("movementsList":[{"type":"Ingreso","detail":"Cambio","amount":"2000.00"},)"
                          R"({"type":"Retiro","detail":"GASTO PERSONAL - almuerzo","amount":"500.00"},)"
                          R"({"type":"Retiro","detail":"GASTO PERSONAL - Movimiento","amount":"100.00"}],)"
                          R"("shiftsList":[],"reportTitle":"REPORTE CAJA"})"));
    EXPECT_EQ(result.balanceStatus, "ok");
    // The observation is repeated as the note of every row, including the method without any
    // amount.
    for (const auto& row : result.rows) EXPECT_EQ(row.note, QStringLiteral("Todo en orden"));

    AccumulatedInvoiceModel old;
    old.amount = 1200;
    old.description = QStringLiteral("Factura 88");
    old.createdAt = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
    AccumulatedInvoiceModel plain;
    plain.amount = 300.25;
    plain.createdAt = QDateTime(QDate(2024, 5, 10), QTime(11, 15));
    const ClosingReportData report = closing::cloudReport(result, source, "Panadería Sol", {old, plain});
    // Collects only what the cloud report adds after the closing map. The flag is raised after the
    // copy, so reportTitle itself is left out.
    ordered_json tail = ordered_json::object();
    bool past = false;
    for (auto it = report.begin(); it != report.end(); ++it) {
        if (past) tail[it.key()] = it.value();
        past = past || it.key() == "reportTitle";
    }
    // Personal expenses are the two flagged withdrawals, 500 + 100, and the invoices add up to
    // 1200 + 300.25. An invoice without a description gives an empty text, not a null.
    EXPECT_EQ(
        tail.dump(),
        std::string(R"({"businessName":"Panadería Sol","balanceStatus":"ok","openedAt":"2024-05-10T08:05:00.000",)"
                    R"("closedAt":"2024-05-10T18:30:00.000","shiftsEnabled":false,"personalExpenses":"600.00",)"
                    R"("accumulatedInvoices":"1500.25","accumulatedInvoicesList":[)"
                    R"({"amount":"1200.00","description":"Factura 88","at":"2024-05-10T09:00:00.000"},)"
                    R"({"amount":"300.25","description":"","at":"2024-05-10T11:15:00.000"}]})"));
    // The closing map still comes first, so the extra keys are appended and not mixed in.
    EXPECT_EQ(report.begin().key(), "closingNumber");
}

TEST(ClosingComputation, TheReportNamesWhoOpenedAndClosedAndListsShiftsOnlyWhenCounted) {
    ClosingShiftSource opened;  // the shift opened with the register
    opened.shift.id = 1;
    opened.shift.startTime = QDateTime(QDate(2024, 5, 10), QTime(8, 5));
    opened.user = "ana";
    ClosingShiftSource later;
    later.shift.id = 2;
    later.shift.startTime = QDateTime(QDate(2024, 5, 10), QTime(13, 0));
    later.user = "maria";
    // Whether shifts are listed depends on a count being there and not on the setting: the last
    // case has shifts switched off and still lists both.
    const struct {
        const char* name;
        bool shiftsOn;
        bool counted;
        std::size_t listed;
    } cases[] = {
        {"shifts off, nothing counted", false, false, 0},
        {"shifts on, nothing counted", true, false, 0},
        {"shifts on, counted", true, true, 2},
        {"shifts off since, counted", false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingSource source = baseSource();
        source.shiftsEnabled = c.shiftsOn;
        source.closedBy = "maria";
        ClosingShiftSource counted = later;
        // Only the later shift gets a count, yet both are listed, so one counted shift is enough
        // for all.
        if (c.counted) counted.details = {{0, 2, "Efectivo", 100, 100, 0}};
        source.shifts = {counted, opened};  // newest start first
        const ClosingResult result = closing::compute(source);
        // The opener is ana, whose shift started first although it comes last in the list. The
        // name is taken from the shifts even when they are switched off or uncounted.
        EXPECT_EQ(result.data["userOpen"], "ana");
        EXPECT_EQ(result.data["userClose"], "maria");
        EXPECT_EQ(result.data["shiftsList"].size(), c.listed);
    }
}
