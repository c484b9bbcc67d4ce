// The "REPORTE DE TURNO" data map, from its sources and over the register
// scene, and when it is printed at all.

#include "infrastructure/database/daos/closing_settings_dao.h"
#include "presentation/register/cash_screens_fixture.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/shifts/shift_report_output.h"
#include "presentation/screens/register/shifts/work_shift_printer_service.h"

#include <gtest/gtest.h>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// The difference is counted minus expected, so a shortage comes out negative: 3550 counted against
// 3600 expected gives -50.
WorkShiftDetailModel line(const QString& method, double expected, double counted) {
    WorkShiftDetailModel detail;
    detail.paymentMethod = method;
    detail.expectedAmount = expected;
    detail.countedAmount = counted;
    detail.difference = counted - expected;
    return detail;
}

// The amount keeps the sign it is given, so a withdrawal is passed in as a negative number.
// Without a description the field stays empty, and the report then shows "Movimiento" as the
// detail.
CashMovementModel moved(qint64 shift, double amount, const QString& type,
                        std::optional<QString> description = std::nullopt) {
    CashMovementModel movement;
    movement.amount = amount;
    movement.type = type;
    movement.description = std::move(description);
    movement.workShiftId = shift;
    return movement;
}

// A shift with no count rows or movements yet; each test adds its own. `now` lies a day after the
// shift, so the report's date tells whether it came from the shift (02/03) or from the clock
// (03/03). The stored difference of -50 agrees with the 3550 - 3600 of the rows the first test
// adds.
ShiftReportSource source() {
    ShiftReportSource s;
    s.shift.id = 7;
    s.shift.startTime = QDateTime(QDate(2026, 3, 2), QTime(8, 5));
    s.shift.endTime = QDateTime(QDate(2026, 3, 2), QTime(14, 30));
    s.shift.openingAmount = 1000;
    s.shift.difference = -50;
    s.user = QStringLiteral("ana");
    s.now = QDateTime(QDate(2026, 3, 3), QTime(9, 0));
    return s;
}

// Keeps what would have been printed. `maps` and `papers` grow together, one entry for each start,
// so an empty `maps` means the printing service never got as far as its output.
class RecordingShiftReport final : public ShiftReportOutput {
public:
    void start(const QWidget*, ClosingReportData data, ClosingPreviewModel settings, PrintOutputs) override {
        maps.push_back(std::move(data));
        papers.push_back(settings.paperSize);
    }
    std::vector<ClosingReportData> maps;
    QStringList papers;
};

}  // namespace

// Sales are not given to the report; they follow from the expected total: 3600 - 1000 opening -
// 300 added + 200 withdrawn = 2500.
TEST(ShiftReportData, TotalsComeFromTheCountRowsAndTheShiftsMovements) {
    // Opening 1000, a cash sale of 2500, an addition of 300 and a withdrawal of 200.
    ShiftReportSource s = source();
    // The card row holds only zeros and is still listed, so a method without money is not dropped.
    s.details = {line("Efectivo", 3600, 3550), line("Tarjeta", 0, 0)};
    // If the movement of shift 8 were counted, the additions would read 1299.00 instead of 300.00.
    s.movements = {moved(7, -200, "withdraw", "Pago hielo"), moved(7, 300, "add"), moved(8, 999, "add")};
    const ClosingReportData map = shift_report::data(s);
    EXPECT_EQ(map["reportTitle"], "REPORTE DE TURNO");
    EXPECT_EQ(map["closingNumber"], "7");
    EXPECT_EQ(map["date"], "02/03/2026");
    EXPECT_EQ(map["userOpen"], "ana");
    EXPECT_EQ(map["userClose"], "ana");
    // The end at 14:30 is written on a twelve-hour clock. Only the hour and minutes are compared,
    // whatever follows them.
    EXPECT_EQ(map["closeTime"].get<std::string>().substr(0, 5), "02:30");
    EXPECT_EQ(map["openingAmount"], "1000.00");
    EXPECT_EQ(map["expectedAdjusted"], "3600.00");
    EXPECT_EQ(map["totalSales"], "2500.00");
    EXPECT_EQ(map["totalReported"], "3550.00");
    EXPECT_EQ(map["difference"], "-50.00");
    EXPECT_EQ(map["additions"], "300.00");
    EXPECT_EQ(map["withdrawals"], "200.00");
    EXPECT_EQ(map["observations"], "");
    // An ordered_json object keeps its keys as written and compares them in that order, so the
    // order inside each row is checked too.
    const nlohmann::ordered_json expectedMethods = nlohmann::ordered_json::parse(
        R"([{"name":"Efectivo","expected":"3600.00","amount":"3550.00"},
            {"name":"Tarjeta","expected":"0.00","amount":"0.00"}])");
    EXPECT_EQ(map["paymentMethods"], expectedMethods);
    // Newest first as read; the other shift's movement is left out.
    const nlohmann::ordered_json expectedMovements = nlohmann::ordered_json::parse(
        R"([{"type":"Retiro","detail":"Pago hielo","amount":"200.00"},
            {"type":"Ingreso","detail":"Movimiento","amount":"300.00"}])");
    // The list shows amounts without a sign: -200 becomes "200.00", and "Retiro" carries the
    // direction.
    EXPECT_EQ(map["movementsList"], expectedMovements);
    std::vector<std::string> keys;
    for (const auto& item : map.items()) keys.push_back(item.key());
    // The whole key sequence is compared, so a key that is added, lost or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"reportTitle", "closingNumber", "date", "userOpen", "userClose",
                                              "openTime", "closeTime", "openingAmount", "totalSales",
                                              "expectedAdjusted", "totalReported", "difference", "withdrawals",
                                              "additions", "paymentMethods", "observations", "movementsList"}));
}

// Spanish and English type words end in the same two labels. Each case fills one total and leaves
// the other at 0.00: "gasto" with -120 is listed as "Retiro" and gives withdrawals of 120.00.
TEST(ShiftReportData, MovementTypesAreReadWithoutCase) {
    struct Case {
        const char* type;
        double amount;
        const char* listed;
        const char* additions;
        const char* withdrawals;
    };
    const Case cases[] = {{"INGRESO", 300, "Ingreso", "300.00", "0.00"},
                          {"gasto", -120, "Retiro", "0.00", "120.00"},
                          {"withdraw", -500, "Retiro", "0.00", "500.00"},
                          {"Add", 50, "Ingreso", "50.00", "0.00"}};
    for (const Case& c : cases) {
        ShiftReportSource s = source();
        s.movements = {moved(7, c.amount, QString::fromLatin1(c.type))};
        const ClosingReportData map = shift_report::data(s);
        EXPECT_EQ(map["movementsList"][0]["type"], c.listed) << c.type;
        EXPECT_EQ(map["movementsList"][0]["amount"], closing::amountText(std::abs(c.amount)).toStdString());
        EXPECT_EQ(map["additions"], c.additions) << c.type;
        EXPECT_EQ(map["withdrawals"], c.withdrawals) << c.type;
    }
}

// With no count rows the expected total is 0, and the sales are still worked back from it: 0 -
// 1000 - 300 + 200 = -1100. The negative figure is shown as it is, not raised to zero.
TEST(ShiftReportData, WithoutCountRowsOrEndTime) {
    ShiftReportSource s = source();
    // Without an end time the date falls back to `now`, a day later, and the closing time stays
    // empty.
    s.shift.endTime.reset();
    s.shift.observations = QStringLiteral("Cambio de cajero");
    s.movements = {moved(7, 300, "add"), moved(7, -200, "withdraw")};
    const ClosingReportData map = shift_report::data(s);
    EXPECT_TRUE(map["paymentMethods"].empty());
    EXPECT_EQ(map["expectedAdjusted"], "0.00");
    EXPECT_EQ(map["totalReported"], "0.00");
    EXPECT_EQ(map["totalSales"], "-1100.00");
    EXPECT_EQ(map["date"], "03/03/2026");
    EXPECT_EQ(map["closeTime"], "");
    EXPECT_EQ(map["observations"], "Cambio de cajero");
}

namespace {

// Runs the printing service against the scene's database, with the output replaced by a recorder.
class ShiftReportPrinting : public CashScreensTest {
protected:
    ShiftReportPrinting() {
        // The fixture owns the recorder and the context only borrows it, so a test can read
        // `output` after the print.
        context.override(shiftReportOutputProvider,
                         [this](AppContext&) { return AppContext::borrowed<ShiftReportOutput>(output); });
        window->show();
        settle();
    }
    // Reads the settings before saving them, so the fields not set here keep their values. The
    // 58mm paper is what the first test expects to reach the output.
    void autoPrint(bool on) {
        ClosingPreviewModel closing = db.closingSettingsDao().getSettings();
        closing.autoPrint = on;
        closing.paperSize = QStringLiteral("58mm");
        db.closingSettingsDao().saveSettings(closing);
    }
    // The print is a task, so it has to be driven to its end on the test's timers before anything
    // can be asserted.
    void print(qint64 shiftId) {
        test_support::drive(
            WorkShiftPrinterService::printShiftReport(window.get(), registerScreenDeps(context), shiftId), timers);
        settle();
    }
    // The caller supplies the expected amounts, so they are read before the shift is closed. The
    // counts come to 10000 + 200 = 10200 against 10400 expected, hence the -200; the last argument
    // is the cash alone.
    void closeBeto() {
        WorkShiftRepository& shifts = context.read(workShiftRepositoryProvider);
        const MethodAmounts expected = shifts.getShiftTotalsBreakdown(scene.betoShift);
        context.read(fiscalClosureProvider)
            .closeCurrentShift({{"Efectivo", 10000.0}, {"Sinpe", 200.0}}, expected, QString(), scene.betoShift, -200.0,
                               10000.0);
    }

    RecordingShiftReport output;
};

}  // namespace

// The same sum as for the data map, on stored rows: 10400 - 200 added + 800 withdrawn leaves
// 11000, of which 6000 are sales and 5000 the opening amount.
TEST_F(ShiftReportPrinting, AClosedShiftOfTheSceneReportsItsOwnMovementsOnTheClosingPaper) {
    autoPrint(true);
    closeBeto();
    print(scene.betoShift);
    // Stops the test here if nothing was recorded, because the first map is read next.
    ASSERT_EQ(output.maps.size(), 1u);
    EXPECT_EQ(output.papers, QStringList{"58mm"});
    const ClosingReportData& map = output.maps[0];
    EXPECT_EQ(map["userOpen"], "beto");
    EXPECT_EQ(map["expectedAdjusted"], "10400.00");
    EXPECT_EQ(map["totalSales"], "6000.00");  // the cash sale; the credit sale paid nothing
    EXPECT_EQ(map["additions"], "200.00");
    EXPECT_EQ(map["withdrawals"], "800.00");
    EXPECT_EQ(map["movementsList"].size(), 2u);  // Ana's movements are not Beto's
    EXPECT_EQ(map["movementsList"][0]["detail"], "Movimiento");
    EXPECT_EQ(map["movementsList"][1]["detail"], "Almuerzo");
}

// With the setting off, a closed shift and an id that does not exist end alike: no map reaches the
// output and no toast appears.
TEST_F(ShiftReportPrinting, AutoPrintOffBuildsNothingAndAMissingShiftIsQuiet) {
    autoPrint(false);
    closeBeto();
    print(scene.betoShift);
    print(9999);
    EXPECT_TRUE(output.maps.empty());
    EXPECT_EQ(toastText(), "");
}

TEST_F(ShiftReportPrinting, ADeletedOwnerIsUnknown) {
    autoPrint(true);
    closeBeto();
    // The shift still refers to its user, so SQLite's foreign-key checks are turned off to let the
    // row go and leave the shift behind.
    db.connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.connection().execute(QStringLiteral("DELETE FROM users WHERE id = %1").arg(scene.beto));
    print(scene.betoShift);
    ASSERT_EQ(output.maps.size(), 1u);
    EXPECT_EQ(output.maps[0]["userOpen"], "Desconocido");
    EXPECT_EQ(output.maps[0]["userClose"], "Desconocido");
}

// An empty movement list would look like a shift without movements, so a query error has to stop
// the report and show a toast.
TEST_F(ShiftReportPrinting, AFailedMovementReadFailsTheReportInsteadOfPrintingNone) {
    autoPrint(true);
    closeBeto();
    // The rename comes after the close, whose breakdown reads the movements as well. A missing
    // table makes the query fail, where an emptied one would merely return no rows.
    db.connection().execute(QStringLiteral("ALTER TABLE cash_movements RENAME TO moved_away"));
    print(scene.betoShift);
    EXPECT_TRUE(output.maps.empty());
    EXPECT_TRUE(toastText().startsWith("Error al imprimir: ")) << toastText().toStdString();
    db.connection().execute(QStringLiteral("ALTER TABLE moved_away RENAME TO cash_movements"));
}
