// What a closing prints, read back from the printed file, against what the
// database keeps of it: the sales are the closure's payments, the expected
// and reported totals its result rows; no float counts as a sale. A reprint
// prints the same figures whatever the shifts setting says afterwards.

#include "closing_fixture.h"

#include "core/format/format_helper.h"
#include "infrastructure/database/providers/sales_dao_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

// The words in front of the four totals, which depend on the paper and on whether the register was
// closed with shifts.
struct Labels {
    QString sales, expected, reported, difference;
};

// On 80mm both kinds of closing share the same words and the colon belongs to the label. On A4
// there is no colon, and the sales label names its source, Turnos or Sistema.
Labels labelsFor(bool a4, bool shifts) {
    if (shifts)
        return a4 ? Labels{"Ventas Totales (Turnos)", "Total Esperado", "Total Reportado", "Diferencia Total"}
                  : Labels{"Ventas Totales:", "Total Esperado:", "Total Reportado:", "Diferencia:"};
    return a4 ? Labels{"Ventas Totales (Sistema)", "Total Esperado", "Total Reportado (Caja)", "Diferencia"}
              : Labels{"Ventas Totales:", "Total Esperado:", "Total Reportado:", "Diferencia:"};
}

// The amount printed at the end of the first line that starts with `label`.
QString figure(const QString& text, const QString& label) {
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(label)) continue;
        const QString rest = trimmed.mid(label.size());
        if (!rest.isEmpty() && !rest.front().isSpace()) continue;  // "Total Esperado" is not "Total Esperado:"
        // The amount must end the line and have two decimals. The match may begin anywhere in the
        // rest, so spaces or a currency sign before the digits are passed over, and "  1,800.00"
        // gives "1,800.00".
        const QRegularExpressionMatch amount =
            QRegularExpression(QStringLiteral("(-?[0-9,]+\\.[0-9]{2})$")).match(rest);
        // Neither marker text looks like an amount, so the comparison fails and its message tells
        // a missing line from a line without a figure.
        return amount.hasMatch() ? amount.captured(1) : QStringLiteral("<no amount>");
    }
    return QStringLiteral("<no line>");
}

// Closes registers with automatic printing on and reads the printed PDF back as text, so that the
// figures on paper can be set beside sums taken from the database.
class ClosingReportFigures : public ClosingTest {
protected:
    // The printer name has to be the one the fake printing service was built with, and automatic
    // printing must be on before a register is closed, or there is nothing to read back.
    void SetUp() override {
        window->show();
        closingSettings([](ClosingPreviewModel& s) {
            s.autoPrint = true;
            s.printerName = QStringLiteral("Caja");
        });
    }
    // Changes the size alone. The automatic printing and printer name from SetUp stay, because the
    // whole model is loaded before it is saved.
    void paper(const char* size) {
        closingSettings([&](ClosingPreviewModel& s) { s.paperSize = QString::fromLatin1(size); });
    }
    // Reads the newest job. With no job the text is empty, and each figure looked up in it becomes
    // "<no line>".
    QString lastPrinted() {
        const auto sent = printing->sent();
        if (sent.empty()) return {};
        return test_support::pdftotextLayout(sent.back().bytes);
    }
    // The figures as the stored rows give them.
    std::vector<QString> storedFigures(qint64 closure) {
        // The sums are built here from payments and result rows, apart from the code that lays out
        // the report, so a mistake in the report cannot repeat itself in the expected value.
        double sales = 0, expected = 0, counted = 0;
        for (const PaymentModel& payment : context.read(paymentDaoProvider).getPaymentsByClosure(closure))
            sales += payment.amount;
        for (const FiscalClosureDetailModel& row : rows(closure)) {
            expected += row.expectedAmount;
            counted += row.countedAmount;
        }
        // Same order as printedFigures, since the two lists are compared element by element. The
        // difference is counted less expected, so a shortage is negative.
        return {FormatHelper::money(sales), FormatHelper::money(expected), FormatHelper::money(counted),
                FormatHelper::money(counted - expected)};
    }
    std::vector<QString> printedFigures(const QString& text, const Labels& labels) {
        return {figure(text, labels.sales), figure(text, labels.expected), figure(text, labels.reported),
                figure(text, labels.difference)};
    }
};

// One day at the register, run once for each paper size.
struct Day {
    const char* name;
    double opening;
    bool shifts;
    std::vector<std::pair<bool, double>> sales;  // (cash, amount)
    // Positive here and negated when the movement is recorded; zero records no movement.
    double cashWithdrawal;
    bool creditSale;  // three loaves at 1000, 1000 paid in cash
    // Both counts are read on days without shifts alone, which is why the shift day can leave them
    // null.
    const char* cashCount;
    const char* cardCount;
    const char* sales_;  // what the report must call sales
};

// The second day expects 3,000 - 500 = 2,500 in cash and 1,500 by card, so counts of 2,600 and
// 1,500 leave a surplus of 100. The third expects 800 + 1,000 = 1,800 and counts 1,700, a shortage
// of 100; the 2,000 still owed on the credit sale is not in its sales. On the fourth, sales are
// 2,200 + 750.50 = 2,950.50, and the withdrawal of 300 does not lower them.
const Day kDays[] = {
    {"a float and one exact sale", 5000, false, {{true, 2200}}, 0, false, "2,200", "", "2,200.00"},
    {"a surplus after a withdrawal",
     10000,
     false,
     {{true, 3000}, {false, 1500}},
     500,
     false,
     "2,600",
     "1500",
     "4,500.00"},
    {"a shortage with a credit sale", 20000, false, {{true, 800}}, 0, true, "1,700", "", "1,800.00"},
    {"a cashier's float on a shift",
     10000,
     true,
     {{true, 2200}, {false, 750.5}},
     300,
     false,
     nullptr,
     nullptr,
     "2,950.50"},
};

}  // namespace

// Four days on two papers make eight closings in one database, so the figures must be taken by
// closure and not over whole tables.
TEST_F(ClosingReportFigures, EveryPrintedFigureIsWhatTheStoredRowsGive) {
    storedProduct(1, QStringLiteral("Pan"));
    const qint64 maria = account(QStringLiteral("maria"));
    login(QStringLiteral("maria"));
    for (const Day& day : kDays) {
        for (const char* size : {"A4", "80mm"}) {
            SCOPED_TRACE(std::string(day.name) + " on " + size);
            // Shifts and paper are set before the register opens, so the whole day runs under
            // them.
            general([&](GeneralSettingsModel& s) { s.enableShifts = day.shifts; });
            paper(size);
            const qint64 closure = openRegister(day.opening);
            WorkShiftRepository& shifts = context.read(workShiftRepositoryProvider);
            // A shift is open for maria on days without shifts too, because opening the register
            // starts one. The withdrawal is booked on it.
            const WorkShiftModel shift = *shifts.getOpenShiftByUser(closure, maria);
            for (const auto& [inCash, amount] : day.sales) sell({}, {paid(inCash ? cash : card, amount)}, maria);
            // The last argument makes it a sale on credit, so a payment of 1,000 against 3,000 is
            // accepted.
            if (day.creditSale) sell({{1, 3}}, {paid(cash, 1000)}, maria, true);
            if (day.cashWithdrawal > 0)
                movement(closure, cash, -day.cashWithdrawal, QStringLiteral("withdraw"), QStringLiteral("Hielo"), false,
                         shift.id);
            ClosingCounts counts;
            if (day.shifts) {
                // The cashier counts the drawer with the float in it.
                const MethodAmounts expected = shifts.getShiftTotalsBreakdown(shift.id);
                // Counted and expected are the same amounts here, hence the difference of 0. The
                // counts for the register stay empty, as this day's count was given with the
                // shift.
                context.read(fiscalClosureProvider)
                    .closeCurrentShift(expected, expected, QString(), shift.id, 0,
                                       expected.value(QStringLiteral("Efectivo")));
            } else {
                // The texts go in as typed, "2,600" with its comma and "1500" without one, and
                // blank for the card where no card was used.
                counts = {{"Efectivo", day.cashCount}, {"Tarjeta", day.cardCount}};
            }
            // Earlier passes left their jobs in the list, so growth by exactly one shows that this
            // closing printed, and printed once.
            const size_t before = printing->sent().size();
            close(closure, counts, std::nullopt, window.get());
            ASSERT_EQ(printing->sent().size(), before + 1);
            const QString text = lastPrinted();
            const std::vector<QString> stored = storedFigures(closure);
            // A fixed figure is needed besides the comparison below: sales that were wrong in the
            // database and on paper alike would otherwise pass.
            EXPECT_EQ(stored.front(), QString::fromLatin1(day.sales_));
            EXPECT_EQ(printedFigures(text, labelsFor(QString(size) == "A4", day.shifts)), stored) << text.toStdString();
            // The float is the opening, never a sale.
            EXPECT_FALSE(text.contains(QStringLiteral("Ventas Totales: -"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("maria"))) << text.toStdString();
            // Puts a minute between two closings, so that they do not share one time.
            clock.advance(60'000);
        }
    }
}

// Closes one register without shifts and one with them, then reprints each under both values of
// the setting. How the register was closed must decide the layout.
TEST_F(ClosingReportFigures, AReprintPrintsTheFiguresOfTheClosingWhateverTheShiftsSettingSaysNow) {
    const qint64 maria = account(QStringLiteral("maria"));
    login(QStringLiteral("maria"));
    paper("80mm");
    for (const bool shifts : {false, true}) {
        SCOPED_TRACE(shifts ? "closed with shifts" : "closed without shifts");
        general([&](GeneralSettingsModel& s) { s.enableShifts = shifts; });
        const qint64 closure = openRegister(5000);
        sell({}, {paid(cash, 2200)}, maria);
        ClosingCounts counts;
        // Both branches end in a surplus of 100, so one list of expected figures serves for
        // either.
        if (shifts) {
            WorkShiftRepository& repository = context.read(workShiftRepositoryProvider);
            const WorkShiftModel shift = *repository.getOpenShiftByUser(closure, maria);
            const MethodAmounts expected = repository.getShiftTotalsBreakdown(shift.id);
            MethodAmounts counted = expected;
            counted.add(QStringLiteral("Efectivo"), 100);  // a surplus of 100
            context.read(fiscalClosureProvider)
                .closeCurrentShift(counted, expected, QString(), shift.id, 100,
                                   counted.value(QStringLiteral("Efectivo")));
        } else {
            counts = {{"Efectivo", "2,300"}};
        }
        close(closure, counts, QStringLiteral("Faltó cambio de 500"), window.get());
        const Labels labels = labelsFor(false, shifts);
        const std::vector<QString> original = printedFigures(lastPrinted(), labels);
        // The opening of 5,000 is in none of the four figures: 2,300 reported less 2,200 expected
        // gives 100. Fixed texts also keep the reprint check below from passing on two equal
        // failures, such as "<no line>" twice.
        EXPECT_EQ(original, (std::vector<QString>{"2,200.00", "2,200.00", "2,300.00", "100.00"}));
        // The automatic shift of a day without shifts ends with the register.
        for (const WorkShiftModel& shift : context.read(workShiftRepositoryProvider).getShiftsByClosure(closure))
            EXPECT_EQ(shift.status, QStringLiteral("closed"));

        // The opposite value comes first, so the first reprint already runs under a setting that
        // contradicts the closing.
        for (const bool now : {!shifts, shifts}) {
            general([&](GeneralSettingsModel& s) { s.enableShifts = now; });
            const auto outcome =
                test_support::drive(ClosureReprintService::reprint(closure, window.get(), closureReprintDeps(context)),
                                    timers, std::chrono::seconds(60));
            ASSERT_TRUE(outcome.has_value());
            const QString text = lastPrinted();
            EXPECT_EQ(printedFigures(text, labels), original) << text.toStdString();
            // The labels are the same for both kinds on 80mm, so this heading is what tells the
            // two layouts apart.
            EXPECT_EQ(text.contains(QStringLiteral("CIERRE CON TURNOS")), shifts) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Faltó cambio de 500"))) << text.toStdString();
        }
        clock.advance(60'000);
    }
}
