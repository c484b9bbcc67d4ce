/*
 * These tests pin the JSON snapshot kept with a payroll period: its writing, its reading, and the
 * rebuild when it can't be read. Fixture tests create employees, a period and movements on a
 * controlled clock, then build the report live or close the period and compare the text. The plain
 * tests need no database: they check the direct writer against the JSON tree, and the reader
 * against hand-written text. The period must be open before a movement, a live report or a
 * closing. Since whole strings are compared, key order, number form and milliseconds all count.
 */
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "payroll_fixture.h"
#include "presentation/providers/employees/payroll_report_service.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QVariantMap>

using Json = nlohmann::ordered_json;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class PayrollSnapshotTest : public PayrollFixture {};

TEST_F(PayrollSnapshotTest, TheSnapshotOfAFixtureShop) {
    // Read, change and save back, so the settings not named here keep the values they had.
    ClosingPreviewModel closing = db.closingSettingsDao().getSettings();
    closing.businessName = QStringLiteral("Panadería Ñandú");
    closing.address = QStringLiteral("San José");
    closing.phone = QStringLiteral("2222-3333");
    db.closingSettingsDao().saveSettings(closing);
    const qint64 jose = employee(QStringLiteral("José Núñez"), 150000, QStringLiteral("Panadero"));
    // Half a unit in the salary makes the total fractional, and the missing position has to come
    // out as an empty string.
    const qint64 maria = employee(QStringLiteral("María"), 99999.5);
    // Deactivated before the report is built. If it still counted, the total would be 51000.5
    // instead of 50999.5 and a third employee would be listed.
    const qint64 gone = employee(QStringLiteral("Inactivo"), 1);
    const qint64 period = openPeriod();
    // Recorded at the same clock time as the opening, so it carries the period's start time,
    // 18:30:05.
    move(jose, MovementType::vale, 200000);
    clock.advance(1500);
    // The clock has moved 1.5 s from 18:30:05.250 to 18:30:06.750, and the movement is stored as
    // 18:30:06.000. This one goes through the notifier, with an empty note and "Admin" as
    // authoriser, so it differs in both from the fixture's "nota" and "admin".
    ASSERT_TRUE(context.read(movementsNotifierProvider)
                    .registerMovement(QStringLiteral("Admin"), row(jose), QString(), MovementType::bono, 1000));
    db.employeesDao().deactivateEmployee(gone);
    (void)maria;
    clock.advance(60'000);
    // The state is dereferenced unchecked, so the period has to be open by now.
    const PayrollPeriodModel active = *context.read(currentPeriodProvider).state();
    // The end is handed over directly and keeps its milliseconds: 18:30:05.250 plus 61.5 s is
    // 18:31:06.750, while the stored start has none.
    const PayrollReportData data = context.read(payrollReportServiceProvider).buildLive(active, clock.now());
    // José: 1000 - 200000 = -199000, and 150000 - 199000 = -49000, so pay may go below zero. With
    // María's 99999.5 the total is 50999.5. Movements run newest first, and whole amounts keep
    // their ".0". The three ids are filled in afterwards because the database assigns them.
    const QString expected =
        QStringLiteral(
            R"({"v":1,"periodId":%1,"startDate":"2026-12-15T18:30:05.000","endDate":"2026-12-15T18:31:06.750",)"
            R"("totalPayroll":50999.5,"businessName":"Panadería Ñandú","address":"San José","phone":"2222-3333",)"
            R"("employees":[{"name":"José Núñez","position":"Panadero","baseSalary":150000.0,"netImpactRaw":-199000.0,)"
            R"("finalPay":-49000.0,"movements":[{"date":"2026-12-15T18:30:06.000","type":"Extra","note":"","auth":"Admin",)"
            R"("amount":1000.0,"isNegative":false},{"date":"2026-12-15T18:30:05.000","type":"Vale","note":"nota",)"
            R"("auth":"admin","amount":200000.0,"isNegative":true}],"employeeId":%2},{"name":"María","position":"",)"
            R"("baseSalary":99999.5,"netImpactRaw":0.0,"finalPay":99999.5,"movements":[],"employeeId":%3}]})")
            .arg(period)
            .arg(jose)
            .arg(maria);
    EXPECT_EQ(data.toSnapshotText(), expected);
    // Reading and writing again must give the same text, so nothing is lost or reordered on the
    // way through the report.
    const PayrollReportData back = PayrollReportData::fromSnapshotText(expected);
    EXPECT_EQ(back.toSnapshotText(), expected);
}

TEST_F(PayrollSnapshotTest, ClosingWithNoEmployeesStoresAnEmptyList) {
    const qint64 period = openPeriod();
    // Closing is asynchronous, so it is driven with the fixture's timers until it yields its
    // result; the row is read after that.
    ASSERT_TRUE(test_support::drive(context.read(currentPeriodProvider).closePeriod(nullptr, false, false), timers));
    const PayrollPeriod row = db.payrollPeriodsDao().getAllPeriods().front();
    // The header falls back to the default business name with empty address and phone. With nobody
    // to pay, the list is written as [] and the total as 0.0, not left out.
    EXPECT_EQ(row.reportJson,
              QStringLiteral(R"({"v":1,"periodId":%1,"startDate":"2026-12-15T18:30:05.000",)"
                             R"("endDate":"2026-12-15T18:30:05.250","totalPayroll":0.0,"businessName":"Tolvano POS",)"
                             R"("address":"","phone":"","employees":[]})")
                  .arg(period));
    // The row's end is cut to whole seconds, while the snapshot above keeps the .250.
    EXPECT_EQ(row.endDate, wholeSeconds(clock.now()));
    EXPECT_EQ(row.totalAmount, 0);
}

// The copy's text is written without building the tree; it must stay the
// tree's own dump for whatever the report holds.
TEST(PayrollSnapshotText, IsTheTreeDumpByteForByte) {
    // Date, note and sign are variants so that a case can pass null, an invalid date or a value of
    // the wrong type. The authoriser is null in each movement.
    const auto movement = [](const QVariant& date, const QVariant& note, double amount, const QVariant& negative) {
        QVariantMap m;
        m.insert(QStringLiteral("date"), date);
        m.insert(QStringLiteral("type"), QStringLiteral("Vale"));
        m.insert(QStringLiteral("note"), note);
        m.insert(QStringLiteral("auth"), QVariant());
        m.insert(QStringLiteral("amount"), amount);
        m.insert(QStringLiteral("isNegative"), negative);
        return m;
    };
    QVariantMap full;
    // Quotes, a backslash and a tab need escaping; the accented letters and the emoji, a surrogate
    // pair in QString, must come out as the same UTF-8 that the tree writes.
    full.insert(QStringLiteral("name"), QStringLiteral("Ñandú \"el\" \\ panadero\t\u00e9\U0001F35E"));
    full.insert(QStringLiteral("position"), QStringLiteral("Línea\nnueva"));
    // The sum is 0.30000000000000004 as a double, so a writer that prints fewer digits than the
    // tree does shows up here.
    full.insert(QStringLiteral("baseSalary"), 0.1 + 0.2);
    full.insert(QStringLiteral("netImpactRaw"), -1e21);
    full.insert(QStringLiteral("finalPay"), 123456789.125);
    // This is 2^53 + 1, which a double can't hold: an id passed through one would come out as
    // ...992.
    full.insert(QStringLiteral("employeeId"), qlonglong(9'007'199'254'740'993));
    // The three movements cover a control character, negative zero, an invalid date, null values,
    // the smallest positive double, a five-digit year and a sign given as text.
    full.insert(
        QStringLiteral("movements"),
        QVariantList{
            movement(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)), QStringLiteral("x\u0001y"), -0.0, true),
            movement(QDateTime(), QVariant(), 5e-324, QVariant()),
            movement(QDateTime(QDate(12345, 6, 7), QTime(23, 59, 59, 999)), QString(), 1e300, QStringLiteral("true"))});
    QVariantMap bare;  // no id, no movements, no name
    // A salary held as text has to be turned into the same output by both writers.
    bare.insert(QStringLiteral("baseSalary"), QStringLiteral("12.5"));

    // The parameters are taken by value and moved into the report. The negative id, the tiny total
    // that needs an exponent and the slash in the name are further spots where two writers could
    // differ.
    const auto report = [](QVariantList employees, QDateTime start, QDateTime end) {
        PayrollReportData data;
        data.periodId = -7;
        data.startDate = std::move(start);
        data.endDate = std::move(end);
        data.totalPayroll = 2.5e-7;
        data.businessName = QStringLiteral("Panadería </script>");
        data.employees = std::move(employees);
        return data;
    };
    // One report has an empty list; the other has an invalid start, a three-digit year and a
    // repeated employee, which also puts separators between entries.
    const std::vector<PayrollReportData> cases = {
        report({}, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(18, 0, 0, 250))),
        report({full, bare, full}, QDateTime(), QDateTime(QDate(999, 1, 1), QTime(1, 2))),
    };
    for (const PayrollReportData& data : cases) {
        SCOPED_TRACE(data.employees.size());
        // dump() without arguments gives compact text, so even one extra space in the direct
        // writer fails.
        EXPECT_EQ(data.toSnapshotText(), QString::fromStdString(data.toJson().dump()));
    }
}

// An object left open after a comma: each case adds its remaining keys and the closing brace.
// Starting at kBase + 1 skips the opening brace, which lets the "version 2" case put another key
// first.
const char* kBase = R"({"periodId":4,"startDate":"2026-11-01T08:00:00.000","endDate":"2026-11-30T18:00:00.000",)";

// One accepted text with the checks for what was read; the name labels failures.
struct ReadCase {
    const char* name;
    std::string text;
    std::function<void(const PayrollReportData&)> check;
};

// Needs at least one employee, as front() on an empty list is undefined. The same goes for the
// movements below.
QVariantMap firstEmployee(const PayrollReportData& data) { return data.employees.front().toMap(); }
QVariantMap firstMovement(const PayrollReportData& data) {
    return firstEmployee(data).value(QStringLiteral("movements")).toList().front().toMap();
}

// Optional parts may be missing, null or of another type, and reading must still succeed with the
// defaults checked here. A higher "v" is no reason to refuse.
TEST(PayrollSnapshotRead, ToleratesWhatOtherVersionsWrote) {
    const std::vector<ReadCase> cases = {
        {"no total and header", std::string(kBase) + R"("employees":[]})",
         [](const PayrollReportData& d) {
             EXPECT_EQ(d.totalPayroll, 0);
             EXPECT_EQ(d.businessName, QStringLiteral("Tolvano POS"));
             // A null QString equals an empty one, so this holds for either.
             EXPECT_EQ(d.address, QString());
             EXPECT_EQ(d.phone, QString());
         }},
        {"null movements", std::string(kBase) + R"("employees":[{"name":"Ana","baseSalary":5,"movements":null}]})",
         [](const PayrollReportData& d) {
             // An explicit null gives an empty list, so callers can loop without a check.
             EXPECT_TRUE(firstEmployee(d).value(QStringLiteral("movements")).toList().isEmpty());
             // The text holds the integer 5, yet the value must be a double like other amounts.
             EXPECT_EQ(firstEmployee(d).value(QStringLiteral("baseSalary")).typeId(), QMetaType::Double);
             EXPECT_EQ(firstEmployee(d).value(QStringLiteral("finalPay")).toDouble(), 0);
             // Missing keys stay missing, so a report can tell "no position" from an empty one.
             EXPECT_FALSE(firstEmployee(d).contains(QStringLiteral("position")));
             EXPECT_FALSE(firstEmployee(d).contains(QStringLiteral("employeeId")));
         }},
        {"isNegative as text",
         std::string(kBase) +
             R"("employees":[{"name":"Ana","movements":[{"date":"2026-11-02T09:00:00.000","isNegative":"true"}]}]})",
         [](const PayrollReportData& d) {
             // QVariant would turn the text "true" into true, so the reader has to settle on false
             // itself when the value isn't a JSON boolean.
             EXPECT_FALSE(firstMovement(d).value(QStringLiteral("isNegative")).toBool());
             EXPECT_EQ(firstMovement(d).value(QStringLiteral("amount")).toDouble(), 0);
             EXPECT_TRUE(firstMovement(d).value(QStringLiteral("note")).isNull());
         }},
        {"version 2", R"({"v":2,)" + std::string(kBase + 1) + R"("totalPayroll":3,"employees":[]})",
         [](const PayrollReportData& d) { EXPECT_EQ(d.totalPayroll, 3); }},
        {"six fraction digits",
         R"({"periodId":4,"startDate":"2026-11-01T08:00:00.123456","endDate":"2026-11-30T18:00:00.5","employees":[]})",
         [](const PayrollReportData& d) {
             // Fractions of a length other than three are read by value: .123456 gives 123 ms and
             // .5 gives 500 ms, not 5.
             EXPECT_EQ(d.startDate, QDateTime(QDate(2026, 11, 1), QTime(8, 0, 0, 123)));
             EXPECT_EQ(d.endDate, QDateTime(QDate(2026, 11, 30), QTime(18, 0, 0, 500)));
         }},
        {"employee id kept", std::string(kBase) + R"("employees":[{"name":"Ana","employeeId":9}]})",
         [](const PayrollReportData& d) {
             EXPECT_EQ(firstEmployee(d).value(QStringLiteral("employeeId")).toLongLong(), 9);
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(PayrollReportData::fromSnapshotText(QString::fromStdString(c.text)));
    }
}

TEST(PayrollSnapshotRead, RefusesWhatItCannotRead) {
    // The required parts, one by one: an object at the top, valid JSON, periodId, startDate,
    // endDate, employees, a date for a movement, and dates that can be parsed.
    const std::vector<std::string> bad = {
        "[1,2]",
        "no es json",
        R"({"startDate":"2026-11-01T08:00:00.000","endDate":"2026-11-30T18:00:00.000","employees":[]})",
        R"({"periodId":4,"endDate":"2026-11-30T18:00:00.000","employees":[]})",
        R"({"periodId":4,"startDate":"2026-11-01T08:00:00.000","employees":[]})",
        std::string(kBase) + "\"totalPayroll\":1}",
        std::string(kBase) + R"("employees":[{"movements":[{"amount":1}]}]})",
        R"({"periodId":4,"startDate":"ayer","endDate":"2026-11-30T18:00:00.000","employees":[]})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Parser errors and missing keys alike must surface as this one type, so a caller needs to
        // catch nothing else.
        EXPECT_THROW(PayrollReportData::fromSnapshotText(QString::fromStdString(text)), PayrollSnapshotError);
    }
}

TEST_F(PayrollSnapshotTest, AnUnreadableSnapshotIsRebuilt) {
    employee(QStringLiteral("Ana"), 1000);
    const qint64 period = openPeriod();
    const QDateTime end = clock.now().addDays(3);
    // Closing through the repository stores the given text and total as they are. "[]" is valid
    // JSON but not an object, so it can't be read as a snapshot.
    context.read(payrollRepositoryProvider).closePeriod(period, end, QStringLiteral("[]"), 7);
    const PayrollPeriodModel row = context.read(payrollRepositoryProvider).getAllPeriods().front();
    const PayrollReportData data = context.read(payrollReportServiceProvider).forClosedPeriod(row);
    EXPECT_EQ(data.periodId, period);
    EXPECT_EQ(data.endDate, wholeSeconds(end));
    // The 1000 comes from Ana's salary and not from the stored 7, which shows that the report was
    // built afresh.
    EXPECT_EQ(data.totalPayroll, 1000);
    ASSERT_EQ(data.employees.size(), 1);
}

}  // namespace
