// A closing report and a closure's reprint printed on the private CUPS
// server's PDF queue, and read back from what came out.

#include "core/format/format_helper.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/register/register_fixture.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"
#include "support/cups_printing.h"

#include <QRegularExpression>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace {

// Sends what the register screens print to a real queue: SetUp gives the context the CUPS
// registry, the services under test resolve their printing through that context, and each test
// turns the job number in the result back into text. The context, the database and the timers are
// inherited from RegisterFixture.
class ClosingPrintOnCups : public RegisterFixture {
protected:
    void SetUp() override {
        // Has to come first, because the queue name and the registry used below are both read out
        // of `cups`.
        REQUIRE_CUPS_PRINTING(cups);
        queue = cups.queue.name;
        usePluginRegistry(context, &cups.registry);
        window.resize(900, 600);
        window.show();
    }

    // The text of the job that came out of the queue.
    QString printed(const std::optional<PrintSmartResult>& result) {
        // A missing result or any outcome but `sent` has no job to read. The placeholder makes the
        // text checks fail with a readable message, where going on would dereference an empty
        // optional.
        if (!result || result->outcome != PrintOutcome::sent) return QStringLiteral("<not sent>");
        return cups.jobText(result->jobId);
    }

    QString queue;
    test_support::CupsPrinting cups;
    QWidget window;
    // Built with the address of `window`, so it has to stay declared after it: members are
    // initialised in the order of their declaration.
    Toast* toast = new Toast(&window, timers);
};

}  // namespace

// The settings and the figures are handed straight to the printer helper. Nothing is stored first,
// so this covers the layout and the number format alone.
TEST_F(ClosingPrintOnCups, TheClosingReportComesOutOfTheQueue) {
    ClosingPreviewModel settings;
    settings.printerName = queue;
    settings.paperSize = QStringLiteral("80mm");
    settings.businessName = QStringLiteral("Panadería La Espiga");
    // ordered_json keeps the keys in the order written here. The amounts are strings without
    // separators, as in "30500.00".
    const ClosingReportData data = nlohmann::ordered_json::parse(R"({
        "closingNumber": "77", "date": "15/12/2026", "openingAmount": "10000.00", "totalReported": "30500.00",
        "paymentMethods": [{"name": "Efectivo", "expected": "30000.00", "amount": "30500.00"}],
        "reportTitle": "REPORTE CAJA"})");
    const ClosingPrintOutcome outcome =
        test_support::drive(ClosingPrinterHelper::printClosing(&window, data, settings, PrintOutputs::of(context)),
                            timers, std::chrono::seconds(60));
    // The report did not go to a receipt device, so `outcome.pdf` is the result to read back.
    EXPECT_FALSE(outcome.onDevice);
    const QString text = printed(outcome.pdf);
    // "30500.00" went in and "30,500.00" has to come out, so the last entry also checks the
    // thousands separator.
    for (const char* expected : {"Panadería La Espiga", "REPORTE CAJA", "# 77", "Efectivo", "30,500.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The rows are written straight into the tables and the service gets only the closure's id, so
// whatever the paper shows of this closing was read from the database. The opening date of 10 May
// 2024 has to appear as 10/05/2024.
TEST_F(ClosingPrintOnCups, AReprintIsRebuiltFromTheFileAndComesOutOfTheQueue) {
    FiscalClosuresCompanion closure =
        FiscalClosuresCompanion::insert(QDateTime(QDate(2024, 5, 10), QTime(8, 0)), QStringLiteral("closed"));
    closure.endDateTime = QDateTime(QDate(2024, 5, 10), QTime(18, 0));
    closure.openingAmount = 5000.0;
    // The detail line and the cash movement below both hang on this id, so the closure is inserted
    // before them.
    const qint64 id = db.fiscalClosures().insert(closure);
    FiscalClosureDetailsCompanion line = FiscalClosureDetailsCompanion::insert(id, QStringLiteral("Tarjeta"));
    line.expectedAmount = 12000.0;
    line.countedAmount = 12000.0;
    db.fiscalClosureDetails().insert(line);
    // A withdrawal is stored as a negative amount. The check further down looks for "750.00",
    // which matches with or without a printed minus.
    CashMovementsCompanion taken = CashMovementsCompanion::insert(id, -750.0, QStringLiteral("withdraw"));
    taken.description = QStringLiteral("Hielo");
    taken.userId = 1;
    db.cashMovements().insert(taken);
    // Only the printer and the paper are changed on the stored record, so its other fields are
    // saved back as they were. The reprint is not handed these settings, so they must be saved
    // before it runs.
    ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
    settings.printerName = queue;
    settings.paperSize = QStringLiteral("A4");
    db.closingSettingsDao().saveSettings(settings);

    const auto outcome = test_support::drive(ClosureReprintService::reprint(id, &window, closureReprintDeps(context)),
                                             timers, std::chrono::seconds(60));
    // Stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(outcome.has_value());
    const QString text = printed(outcome->pdf);
    for (const char* expected : {"REIMPRESIÓN CAJA", "10/05/2024", "Tarjeta", "12,000.00", "Hielo", "750.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

namespace {

// The amount at the end of the first line that starts with `label` and a blank.
QString figure(const QString& text, const QString& label) {
    // The figure must close the line and have a blank right before it: "Diferencia   -49.50" gives
    // "-49.50". A sign or letter glued to the front of the number gives no match.
    static const QRegularExpression amount(QStringLiteral("\\s(-?[0-9,]+\\.[0-9]{2})$"));
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // The blank after the label keeps a longer word with the same beginning from matching.
        // Trimming first lets indented lines count.
        if (!trimmed.startsWith(label + u' ')) continue;
        const QRegularExpressionMatch found = amount.match(trimmed);
        // The first line with the label decides, even when it has no figure. The two placeholders
        // tell a missing amount from a missing line, and neither can equal a formatted amount.
        return found.hasMatch() ? found.captured(1) : QStringLiteral("<no amount>");
    }
    return QStringLiteral("<no line>");
}

}  // namespace

// Compares three sources in turn: the constants of the case against the sums of the stored rows,
// then those sums against the figures read from the paper. A failure therefore shows whether the
// saving or the printing went wrong.
TEST_F(ClosingPrintOnCups, EveryFigureOfTheClosingAndOfItsReprintIsWhatTheStoredRowsGive) {
    // A float of 5,000, a cash sale, a card sale, a withdrawal; counted exact,
    // over and short, on the roll and on A4; reprinted from the queue.
    struct Case {
        const char* paper;
        // The cash count as it is typed on the screen, with or without decimals and with a
        // thousands separator. The card count is 1500 in each case.
        const char* cashCount;
        const char *sales, *expected, *reported, *difference;
    };
    // Sales are 2,200 + 1,500 = 3,700 and the withdrawal of 500 leaves 3,200 expected; the float
    // of 5,000 is in neither. In the last case 1,650.50 + 1,500 = 3,150.50 is reported, which is
    // 49.50 short.
    const Case cases[] = {
        {"80mm", "1,700", "3,700.00", "3,200.00", "3,200.00", "0.00"},
        {"80mm", "1,800", "3,700.00", "3,200.00", "3,300.00", "100.00"},
        {"A4", "1,650.50", "3,700.00", "3,200.00", "3,150.50", "-49.50"},
    };
    logIn(QStringLiteral("maria"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + c.cashCount);
        const bool a4 = QString::fromLatin1(c.paper) == QLatin1String("A4");
        // Stored before the closing is saved, so that the closing and both reprints of this case
        // find the same queue and paper.
        ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
        settings.printerName = queue;
        settings.paperSize = QString::fromLatin1(c.paper);
        db.closingSettingsDao().saveSettings(settings);
        // A new closure for each case keeps the sums below from picking up the payments of the
        // case before.
        const qint64 closure = closures().openClosure(5000);
        sale(closure, {{cash, 2200}, {card, 1500}});
        movement(closure, cash, -500);
        const ClosingOutcome outcome =
            test_support::drive(FiscalClosureService::saveFiscalClosureDetails(
                                    closure, registerScreenDeps(context), &window,
                                    {{QStringLiteral("Efectivo"), QString::fromLatin1(c.cashCount)},
                                     {QStringLiteral("Tarjeta"), QStringLiteral("1500")}},
                                    QStringLiteral("Conteo de prueba")),
                                timers, std::chrono::seconds(90));
        // Reading the rows of a closing that was not saved would only bury the real error, so the
        // test stops with its text.
        ASSERT_FALSE(outcome.failure) << outcome.failure->toStdString();

        // What the database keeps of the closing.
        double sold = 0, expected = 0, counted = 0;
        for (const PaymentModel& payment : db.paymentDao().getPaymentsByClosure(closure)) sold += payment.amount;
        for (const FiscalClosureDetailModel& row :
             context.read(fiscalClosureDetailRepositoryProvider).getByClosureId(closure)) {
            expected += row.expectedAmount;
            counted += row.countedAmount;
        }
        // Formatted by the same helper style as the paper, so that text is compared with text. The
        // difference is counted minus expected: a shortage is negative.
        const QStringList stored{FormatHelper::money(sold), FormatHelper::money(expected), FormatHelper::money(counted),
                                 FormatHelper::money(counted - expected)};
        EXPECT_EQ(stored, (QStringList{c.sales, c.expected, c.reported, c.difference}));
        // The sheet and the roll word these lines differently. The order must stay that of
        // `stored`: sales, expected, reported, difference.
        const QStringList labels =
            a4 ? QStringList{"Ventas Totales (Sistema)", "Total Esperado", "Total Reportado (Caja)", "Diferencia"}
               : QStringList{"Ventas Totales:", "Total Esperado:", "Total Reportado:", "Diferencia:"};
        const auto figures = [&](const QString& text) {
            QStringList out;
            for (const QString& label : labels) out << figure(text, label);
            return out;
        };
        // The reprint after flipping the shifts setting both ways.
        for (const bool shiftsOn : {true, false}) {
            // The figures belong to the closed closure, so neither value of this setting may
            // change them: both reprints are held against the same `stored`.
            ASSERT_TRUE(context.read(generalSettingsProvider).updateEnableShifts(shiftsOn).ok());
            const auto reprinted =
                test_support::drive(ClosureReprintService::reprint(closure, &window, closureReprintDeps(context)),
                                    timers, std::chrono::seconds(90));
            ASSERT_TRUE(reprinted.has_value());
            const QString text = printed(reprinted->pdf);
            EXPECT_EQ(figures(text), stored) << text.toStdString();
            // The note typed at the closing must have been stored with it, since the reprint is
            // given only the id.
            EXPECT_TRUE(text.contains(QStringLiteral("Conteo de prueba"))) << text.toStdString();
        }
        // Moves the test clock on, so that the next case does not start at the very moment this
        // one ended.
        clock.advance(60'000);
    }
}
