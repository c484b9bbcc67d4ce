// Rebuilding a past closure's report from a real database file.

#include "core/format/locale_format.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/register/register_fixture.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"
#include "support/fakes/fake_printing.h"

#include <QWidget>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Stores one closed day, 8:00 to 18:30, with two payment results, three shifts and six movements.
// The ids are kept as members because the tests compare them and the helpers write to the current
// closureId.
class ClosureReprint : public RegisterFixture {
protected:
    ClosureReprint() {
        ana = addUser(QStringLiteral("ana"));
        gone = addUser(QStringLiteral("temporal"));

        // The closure goes in first: result(), shift() and movement() all attach their rows to
        // closureId.
        FiscalClosuresCompanion closure = FiscalClosuresCompanion::insert(start, QStringLiteral("closed"));
        closure.endDateTime = end;
        closure.openingAmount = 10000.0;
        closure.observations = QStringLiteral("Faltó un billete");
        closureId = db.fiscalClosures().insert(closure);
        result(QStringLiteral("Efectivo"), 40000, 39500);
        result(QStringLiteral("Tarjeta"), 20000, 20000.25);

        // Two shifts of ana, one of a user deleted since (an older version allowed it).
        earlyShift = shift(ana, start, start.addSecs(3 * 3600), 1000, -500, QStringLiteral("Cambio de turno"));
        // Without an end time this shift is stored as open, although its closure is closed.
        lateShift = shift(gone, start.addSecs(3 * 3600), std::nullopt, 0, 0, std::nullopt);
        lastShift = shift(ana, start.addSecs(6 * 3600), end, 500, 0.25, std::nullopt);
        // Only the early shift gets a count, so the others must come out with empty details. Its
        // 14500 - 15000 = -500 agrees with the difference given to the shift.
        WorkShiftDetailsCompanion count = WorkShiftDetailsCompanion::insert(earlyShift, QStringLiteral("Efectivo"));
        count.expectedAmount = 15000.0;
        count.countedAmount = 14500.0;
        count.difference = -500.0;
        db.workShiftDetails().insert(count);
        // The user is deleted after the shift is stored, which leaves a shift pointing at a user
        // who no longer exists.
        deleteBehindTheirBack(QStringLiteral("DELETE FROM users WHERE id = %1").arg(gone));

        // Newest first by creation time: the order below is the order listed.
        movement(QStringLiteral("otro"), 7, std::nullopt, earlyShift, start.addSecs(60));
        // The last argument marks a personal expense, which the report puts in front of the
        // description.
        movement(QStringLiteral("gasto"), -300, QStringLiteral("Café"), earlyShift, start.addSecs(120), true);
        // An empty description and no shift: the report has to supply a text, and the amount
        // counts for the closure but for none of its shifts.
        movement(QStringLiteral("retiro"), -200, QString(), std::nullopt, start.addSecs(180));
        movement(QStringLiteral("ingreso"), 100, QStringLiteral("Fondo"), lastShift, start.addSecs(240));
        // "withdraw" and "retiro" are two stored names for money taken out, as "add" and "ingreso"
        // are for money put in. The report must print each pair under one label.
        movement(QStringLiteral("withdraw"), -2000, QStringLiteral("Proveedor"), lastShift, start.addSecs(300));
        movement(QStringLiteral("add"), 5000, QStringLiteral("Cambio"), earlyShift, start.addSecs(360));

        // Only the address is changed, so the business name and phone in the report show what
        // unset settings give.
        ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
        settings.address = QStringLiteral("San José");
        db.closingSettingsDao().saveSettings(settings);
    }

    // Stores what was counted minus what was expected, so a shortage is negative.
    void result(const QString& method, double expected, double counted) {
        FiscalClosureDetailsCompanion line = FiscalClosureDetailsCompanion::insert(closureId, method);
        line.expectedAmount = expected;
        line.countedAmount = counted;
        line.difference = counted - expected;
        db.fiscalClosureDetails().insert(line);
    }
    qint64 shift(qint64 user, const QDateTime& from, std::optional<QDateTime> to, double opening, double difference,
                 std::optional<QString> observations) {
        WorkShiftsCompanion values = WorkShiftsCompanion::insert(closureId, user, from);
        values.endTime = to;
        values.openingAmount = opening;
        values.difference = difference;
        values.observations = observations;
        // The status follows from the end time, so the two cannot disagree.
        values.status = to ? QStringLiteral("closed") : QStringLiteral("open");
        return db.workShifts().insert(values);
    }
    // Amounts are stored with the sign given, negative for money taken out; the report prints them
    // as positive figures. A missing description and an empty one are kept apart.
    void movement(const QString& type, double amount, std::optional<QString> description, std::optional<qint64> shift,
                  const QDateTime& at, bool personal = false) {
        CashMovementsCompanion values = CashMovementsCompanion::insert(closureId, amount, type);
        values.methodId = cash;
        values.userId = 1;
        values.description = description;
        values.workShiftId = shift;
        values.createdAt = at;
        values.isPersonalExpense = personal;
        db.cashMovements().insert(values);
    }
    void enableShifts(bool on) {
        auto& general = context.read(generalSettingsProvider);
        // Loading comes first because the next line dereferences the state's value. Changing a
        // copy of the loaded model leaves the other settings as they were.
        ASSERT_TRUE(general.reload().ok());
        GeneralSettingsModel model = *general.state().value();
        model.enableShifts = on;
        ASSERT_TRUE(general.save(model).ok());
    }
    // Counts the look-ups it answers from the database.
    ClosureReprintService::UserLookup countingUsers() {
        return [this](qint64 id) -> std::optional<QString> {
            // Counted before the query, so a look-up that finds nobody is counted as well.
            ++lookups[id];
            if (auto user = db.userDao().getUserById(id)) return user->username;
            return std::nullopt;
        };
    }
    ClosingReportData rebuild() {
        auto source = ClosureReprintService::read(closureId, closureReprintDeps(context), countingUsers());
        // Throws because the gtest ASSERT macros cannot be used in a function that returns a
        // value.
        if (!source) throw std::runtime_error("no closure");
        return closure_reprint::buildMap(*source);
    }
    // Uses the application's own formatter, so the expected times do not depend on how the locale
    // writes morning and afternoon.
    static QString hm(const QDateTime& t, const char* pattern) { return LocaleFormat::date(t, pattern); }

    QDateTime start{QDate(2024, 5, 10), QTime(8, 0)};
    QDateTime end{QDate(2024, 5, 10), QTime(18, 30)};
    qint64 closureId = 0;
    qint64 ana = 0;
    qint64 gone = 0;
    qint64 earlyShift = 0, lateShift = 0, lastShift = 0;
    std::map<qint64, int> lookups;
};

// ordered_json keeps keys in the order they were added, so comparing this list checks the order of
// the map as well as its content.
std::vector<std::string> keysOf(const ordered_json& map) {
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

TEST_F(ClosureReprint, RebuildsTheClosuresMapInTheClosingsShape) {
    enableShifts(true);
    const ClosingReportData data = rebuild();
    EXPECT_EQ(keysOf(data), (std::vector<std::string>{
                                "closingNumber", "date",          "userOpen",    "userClose",        "openTime",
                                "closeTime",     "openingAmount", "totalSales",  "expectedAdjusted", "totalReported",
                                "difference",    "withdrawals",   "additions",   "paymentMethods",   "observations",
                                "movementsList", "shiftsList",    "reportTitle", "businessName",     "address",
                                "phone"}));
    EXPECT_EQ(data["closingNumber"], std::to_string(closureId));
    EXPECT_EQ(data["date"], "10/05/2024");
    // The cashier of the shift opened with the register.
    EXPECT_EQ(data["userOpen"], "ana");
    EXPECT_EQ(data["userClose"], "admin");
    EXPECT_EQ(QString::fromStdString(data["openTime"]), hm(start, "hh:mm a"));
    EXPECT_EQ(QString::fromStdString(data["closeTime"]), hm(end, "hh:mm a"));
    EXPECT_EQ(data["openingAmount"], "10000.00");
    // The closure's payments: it has none here.
    EXPECT_EQ(data["totalSales"], "0.00");
    // The three totals add up the two payment results: 40000 + 20000 expected, 39500 + 20000.25
    // counted, and -500 + 0.25 = -499.75 between them.
    EXPECT_EQ(data["expectedAdjusted"], "60000.00");
    EXPECT_EQ(data["totalReported"], "59500.25");
    EXPECT_EQ(data["difference"], "-499.75");
    // Positive sums under the closing's own reading of the types.
    EXPECT_EQ(data["additions"], "5100.00");
    // Taken out are 2000, 200 and 300; put in are 5000 and 100. The 7 of "otro" is in neither sum.
    EXPECT_EQ(data["withdrawals"], "2500.00");
    EXPECT_EQ(data["paymentMethods"], ordered_json::parse(R"([
        {"name": "Efectivo", "amount": "39500.00", "expected": "40000.00"},
        {"name": "Tarjeta", "amount": "20000.25", "expected": "20000.00"}])"));
    EXPECT_EQ(data["observations"], "Faltó un billete");
    // Five of the six movements, newest first: "otro" is left out here too. The empty description
    // has become "Movimiento".
    EXPECT_EQ(data["movementsList"], ordered_json::parse(R"([
        {"type": "Ingreso", "detail": "Cambio", "amount": "5000.00"},
        {"type": "Retiro", "detail": "Proveedor", "amount": "2000.00"},
        {"type": "Ingreso", "detail": "Fondo", "amount": "100.00"},
        {"type": "Retiro", "detail": "Movimiento", "amount": "200.00"},
        {"type": "Retiro", "detail": "GASTO PERSONAL - Café", "amount": "300.00"}])"));
    EXPECT_EQ(data["reportTitle"], "REIMPRESIÓN CAJA");
    EXPECT_EQ(data["businessName"], "TU NEGOCIO");
    EXPECT_EQ(data["address"], "San José");
    EXPECT_EQ(data["phone"], "");

    const ordered_json& shifts = data["shiftsList"];
    ASSERT_EQ(shifts.size(), 3u);
    EXPECT_EQ(keysOf(shifts[0]),
              (std::vector<std::string>{"id", "user", "start", "end", "sales", "diff", "details", "observations",
                                        "openingAmount", "additions", "withdrawals"}));
    // Newest start first.
    EXPECT_EQ(shifts[0]["id"], std::to_string(lastShift));
    // ana is also the user of the early shift, so her name is needed twice although the look-up
    // may run only once.
    EXPECT_EQ(shifts[0]["user"], "ana");
    EXPECT_EQ(QString::fromStdString(shifts[0]["end"]), hm(end, "h:mm a"));
    EXPECT_EQ(shifts[0]["sales"], "0.00");
    EXPECT_EQ(shifts[0]["diff"], "0.25");
    EXPECT_EQ(shifts[0]["additions"], "100.00");
    EXPECT_EQ(shifts[0]["withdrawals"], "2000.00");
    // With the user gone, the name falls back to a label made from the id still stored in the
    // shift.
    EXPECT_EQ(shifts[1]["user"], QStringLiteral("Cajero #%1").arg(gone).toStdString());
    // A shift without an end shows dashes, not the closure's end or the current time.
    EXPECT_EQ(shifts[1]["end"], "--:--");
    EXPECT_EQ(shifts[1]["details"], ordered_json::array());
    EXPECT_EQ(shifts[1]["additions"], "0.00");
    EXPECT_EQ(shifts[2]["id"], std::to_string(earlyShift));
    EXPECT_EQ(QString::fromStdString(shifts[2]["start"]), hm(start, "h:mm a"));
    EXPECT_EQ(shifts[2]["diff"], "-500.00");
    EXPECT_EQ(shifts[2]["observations"], "Cambio de turno");
    EXPECT_EQ(shifts[2]["openingAmount"], "1000.00");
    // Inside a shift every other type counts as taken out: "gasto" and "otro".
    EXPECT_EQ(shifts[2]["additions"], "5000.00");
    // 300 + 7 = 307. The withdrawal of 200 belongs to no shift, so the shifts' 2000 + 307 do not
    // add up to the closure's 2500: that one is missing and the 7 is extra.
    EXPECT_EQ(shifts[2]["withdrawals"], "307.00");
    EXPECT_EQ(shifts[2]["details"], ordered_json::parse(R"([
        {"method": "Efectivo", "expected": "15000.00", "reported": "14500.00", "diff": "-500.00"}])"));
    // Each user read once, the deleted one included.
    EXPECT_EQ(lookups, (std::map<qint64, int>{{ana, 1}, {gone, 1}}));
}

TEST_F(ClosureReprint, TheShiftsFollowWhatTheClosureWasNeverTodaysSettings) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The first case has to run first, since enableShifts loads the settings and they stay loaded
    // afterwards.
    const std::vector<Case> cases = {
        {"settings not loaded", [] {}},
        {"shifts switched off", [this] { enableShifts(false); }},
        {"shifts switched on", [this] { enableShifts(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The stored shifts decide, so the list has three entries even with shifts switched off
        // today.
        EXPECT_EQ(rebuild()["shiftsList"].size(), 3u);
    }

    // A closure whose only shift is the one opened with the register, never
    // counted, was closed without shifts.
    closureId = db.fiscalClosures().insert(FiscalClosuresCompanion::insert(start, QStringLiteral("closed")));
    // shift() writes to closureId, which is why the member was pointed at the new closure just
    // before. No count is stored for this shift, and that is what sets it apart from a real one.
    shift(ana, start, end, 10000, 0, std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const ClosingReportData data = rebuild();
        EXPECT_EQ(data["shiftsList"], ordered_json::array());
        // The shift missing from the list is still read, since the name of the opening cashier
        // comes from it.
        EXPECT_EQ(data["userOpen"], "ana");
    }
}

TEST_F(ClosureReprint, AnOpenClosureEndsAtTheCurrentTime) {
    const qint64 open = db.fiscalClosures().insert(FiscalClosuresCompanion::insert(start, QStringLiteral("open")));
    // The closure has no end time, so the clock must be set before the read: closeTime is then
    // 15:45.
    clock.set(QDateTime(QDate(2024, 5, 10), QTime(15, 45)));
    auto source = ClosureReprintService::read(open, closureReprintDeps(context));
    ASSERT_TRUE(source.has_value());
    const ClosingReportData data = closure_reprint::buildMap(*source);
    EXPECT_EQ(QString::fromStdString(data["closeTime"]), hm(clock.now(), "hh:mm a"));
    // Without stored results, payments or observations the fields are still present, as an empty
    // list, a zero and an empty text.
    EXPECT_EQ(data["paymentMethods"], ordered_json::array());
    EXPECT_EQ(data["totalSales"], "0.00");
    EXPECT_EQ(data["observations"], "");
}

TEST_F(ClosureReprint, AMissingClosureIsToldAndNothingPrinted) {
    QWidget window;
    window.resize(900, 600);
    window.show();
    auto* toast = new Toast(&window, timers);
    auto printing = std::make_shared<FakePrinting>(QStringList{"Caja"});
    // The registry is a local passed by address, so it must stay alive until the reprint has
    // finished.
    platform::PluginRegistry registry;
    registry.provide<platform::Printing>(printing);
    usePluginRegistry(context, &registry);
    const auto outcome = test_support::drive(
        ClosureReprintService::reprint(closureId + 50, &window, closureReprintDeps(context)), timers);
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(toast->text(), QStringLiteral("No se encontró el cierre."));
    EXPECT_EQ(toast->kind(), ToastKind::error);
    // The printing service is in place with a printer, so an empty list shows that the reprint
    // stopped before printing and not for want of somewhere to print.
    EXPECT_TRUE(printing->sent().empty());
}

TEST_F(ClosureReprint, PrintsTheRebuiltReportOnTheClosingPrinter) {
    // Starts from the stored settings, so the address saved by the fixture is kept when they are
    // written back.
    ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
    settings.printerName = QStringLiteral("Caja");
    settings.paperSize = QStringLiteral("A4");
    db.closingSettingsDao().saveSettings(settings);
    QWidget window;
    window.resize(900, 600);
    window.show();
    new Toast(&window, timers);
    auto printing = std::make_shared<FakePrinting>(QStringList{"Caja"});
    platform::PluginRegistry registry;
    registry.provide<platform::Printing>(printing);
    usePluginRegistry(context, &registry);
    const auto outcome =
        test_support::drive(ClosureReprintService::reprint(closureId, &window, closureReprintDeps(context)), timers);
    // Two levels are checked before the values are used: the outer optional is empty when the
    // closure could not be read, the inner one when no PDF was made.
    ASSERT_TRUE(outcome.has_value() && outcome->pdf.has_value());
    EXPECT_EQ(outcome->pdf->outcome, PrintOutcome::sent);
    const auto sent = printing->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].printer, QStringLiteral("Caja"));
    // Only the signature at the start of the file is checked here; the report's content is
    // compared through the map in the first test.
    EXPECT_TRUE(sent[0].bytes.startsWith("%PDF"));
}

TEST_F(ClosureReprint, AFailedReadIsToldAndNothingPrinted) {
    QWidget window;
    window.resize(900, 600);
    window.show();
    auto* toast = new Toast(&window, timers);
    auto printing = std::make_shared<FakePrinting>(QStringList{"Caja"});
    platform::PluginRegistry registry;
    registry.provide<platform::Printing>(printing);
    usePluginRegistry(context, &registry);
    // The closure row itself stays, so the read fails with a database error instead of ending in
    // the message for a closure not found.
    deleteBehindTheirBack(QStringLiteral("DROP TABLE fiscal_closure_details"));
    const auto outcome =
        test_support::drive(ClosureReprintService::reprint(closureId, &window, closureReprintDeps(context)), timers);
    EXPECT_FALSE(outcome.has_value());
    // Only the prefix and the table name are compared, because the words around them come from the
    // database library.
    EXPECT_TRUE(toast->text().startsWith(QStringLiteral("Error al reimprimir: "))) << toast->text().toStdString();
    EXPECT_TRUE(toast->text().contains(QStringLiteral("fiscal_closure_details"))) << toast->text().toStdString();
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_TRUE(printing->sent().empty());
}
