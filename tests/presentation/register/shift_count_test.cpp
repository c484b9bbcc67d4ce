// The shift count's own rules: which rows it shows, what it counts, the
// row marks, the total's wording and the summary's cases.

#include "presentation/screens/register/shifts/shift_count.h"
#include "presentation/screens/register/shifts/close_shift_detail_table.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The sign lands after the currency mark: -850.5 gives "₡-850.50". Callers that want it in front
// must format the absolute amount and add the sign themselves.
const auto plainMoney = [](double amount) { return QStringLiteral("₡") + groupedAmount(amount); };

// Keeps the order of the entries, so comparisons also check the order of the rows.
QStringList names(const MethodAmounts& amounts) {
    QStringList list;
    for (const auto& entry : amounts) list << entry.first;
    return list;
}

}  // namespace

TEST(ShiftCount, RowsLeaveOutMethodsUnderACentButKeepCash) {
    const MethodAmounts expected{
        {"Efectivo", 0.0}, {"Tarjeta", 0.005}, {"Sinpe", 0.01}, {"Crédito", -40.0}, {"Cheque", 0.02}};
    // A method needs more than a cent in either direction: 0.01 is dropped, 0.02 stays, and -40
    // stays because its size counts and not its sign. Cash is kept even at 0.
    EXPECT_EQ(names(shift_count::shownRows(expected)), (QStringList{"Efectivo", "Crédito", "Cheque"}));
}

TEST(ShiftCount, CountsCoverEveryExpectedMethodAndNothingElse) {
    const MethodAmounts expected{{"Efectivo", 1000.0}, {"Tarjeta", 0.005}, {"Sinpe", 250.0}};
    // "Cheque" was dropped by a reload: its typed count must not enter the difference.
    const ClosingCounts counts{{"Efectivo", "1,200.50"}, {"Sinpe", ""}, {"Cheque", "999"}};
    const MethodAmounts counted = shift_count::counted(expected, counts);
    // The thousands comma is accepted in typed text, and an empty field counts as 0.
    EXPECT_EQ(counted, (MethodAmounts{{"Efectivo", 1200.5}, {"Tarjeta", 0.0}, {"Sinpe", 0.0}}));
    // Counted 1200.5 against expected 1000 + 0.005 + 250 gives -49.505. The half cent of "Tarjeta"
    // is part of the sum although its row is too small to be shown.
    EXPECT_DOUBLE_EQ(shift_count::difference(expected, counts), 1200.5 - 1250.005);
}

TEST(ShiftCount, TheTablesMarkFollowsTheCentTolerance) {
    struct Case {
        const char* typed;
        const char* mark;  // "" for none
    };
    // Against 100 expected, 100.005 is within the tolerance and 100.02 is not. A typed "0" gets no
    // mark, just like an empty field, instead of a shortage of 100.
    const Case cases[] = {{"100.005", "OK"}, {"100.02", "(+0.02)"}, {"99.5", "(-0.50)"}, {"", ""}, {"0", ""}};
    for (const Case& c : cases) {
        ClosingCounts counts;
        // The table writes what is typed into the counts it is given, so each case starts with
        // fresh ones.
        CloseShiftDetailTable table(counts, {});
        table.setRows({{"Efectivo", 100.0}}, {}, plainMoney);
        QLineEdit* field = table.table()->fieldAt(0);
        ASSERT_TRUE(field);
        field->setText(QString::fromLatin1(c.typed));
        auto* mark = table.findChild<QLabel*>(QStringLiteral("closureRowIndicator"));
        // The table is never put on screen, so isVisible() would be false for every label.
        // isVisibleTo() asks whether the label would show if the table did.
        const QString shown = mark->isVisibleTo(&table) ? mark->text() : QString();
        EXPECT_EQ(shown, QString::fromUtf8(c.mark)) << c.typed;
    }
}

TEST(ShiftCount, TheTableShowsCashAtZeroAndSaysWhenThereIsNothing) {
    ClosingCounts counts;
    CloseShiftDetailTable table(counts, {});
    table.setRows({{"Efectivo", 0.0}, {"Tarjeta", 0.005}}, {}, plainMoney);
    // Cash stays at 0 while the card method, at half a cent, gets no row.
    EXPECT_EQ(table.table()->rowCount(), 1);
    EXPECT_FALSE(table.showsNothingToCount());
    // The 0.01 typed for cash expected at 0 is within the row's tolerance.
    table.table()->fieldAt(0)->setText(QStringLiteral("0.01"));
    EXPECT_EQ(table.findChild<QLabel*>(QStringLiteral("closureRowIndicator"))->text(), "OK");
    EXPECT_EQ(counts.value("Efectivo"), "0.01");

    table.setRows({}, {}, plainMoney);
    EXPECT_TRUE(table.showsNothingToCount());
    EXPECT_EQ(counts.value("Efectivo"), "0.01");  // typed counts outlive their rows
}

TEST(ShiftCount, TheTotalsDifferenceWording) {
    struct Case {
        double difference;
        bool hidden;
        const char* text;
        ClosingTone tone;
    };
    // Here a full cent is already a difference, while a table row still accepts it as "OK".
    // Amounts are written with the sign in front of the currency mark. When hidden, a word
    // replaces the figure but the tone stays, so the colour still tells a surplus from a shortage.
    const Case cases[] = {
        {-0.005, false, "OK", ClosingTone::success},     {0.01, false, "+₡0.01", ClosingTone::primary},
        {-850.5, false, "-₡850.50", ClosingTone::error}, {0.01, true, "SOBRANTE", ClosingTone::primary},
        {-850.5, true, "FALTANTE", ClosingTone::error},  {0.004, true, "OK", ClosingTone::success},
    };
    for (const Case& c : cases) {
        const DifferenceText shown = shift_count::differenceText(c.difference, c.hidden, plainMoney);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text)) << c.difference;
        EXPECT_EQ(shown.tone, c.tone) << c.difference;
    }
}

TEST(ShiftCount, TheSummaryCases) {
    using Box = shift_count::SummaryCase::Box;
    struct Case {
        double difference;
        ClosingVisibility visibility;
        const char* title;
        Box box;
        const char* amount;
    };
    const ClosingVisibility shown{};
    // The first flag hides the amount alone, and the second hides the result as well.
    const ClosingVisibility amountHidden{true, false};
    const ClosingVisibility resultHidden{true, true};
    // A surplus gets a "+" before the formatted amount, while a shortage keeps the formatter's own
    // minus, hence "₡-850.50" and not the "-₡850.50" of the total. With the result hidden, -0.005
    // and -850.5 give the same title and box, so the dialog does not reveal whether money is
    // missing.
    const Case cases[] = {
        {-0.005, shown, "Caja Balanceada", Box::none, ""},
        {0.01, shown, "Sobrante Detectado", Box::amount, "+₡0.01"},
        {-850.5, shown, "Faltante Detectado", Box::amount, "₡-850.50"},
        {1234567.8, shown, "Sobrante Detectado", Box::amount, "+₡1,234,567.80"},
        {-850.5, amountHidden, "Faltante Detectado", Box::amountHidden, ""},
        {-0.005, resultHidden, "¿Deseas cerrar el turno?", Box::resultHidden, ""},
        {-850.5, resultHidden, "¿Deseas cerrar el turno?", Box::resultHidden, ""},
    };
    for (const Case& c : cases) {
        const shift_count::SummaryCase summary = shift_count::summaryCase(c.difference, c.visibility);
        EXPECT_EQ(summary.title, QString::fromUtf8(c.title)) << c.difference;
        EXPECT_EQ(summary.box, c.box) << c.difference;
        EXPECT_EQ(summary.amount, QString::fromUtf8(c.amount)) << c.difference;
    }
    // The tone is checked separately, for a shortage and for an exact match, both with everything
    // shown.
    EXPECT_EQ(shift_count::summaryCase(-850.5, shown).tone, ClosingTone::error);
    EXPECT_EQ(shift_count::summaryCase(0.0, shown).tone, ClosingTone::success);
}
