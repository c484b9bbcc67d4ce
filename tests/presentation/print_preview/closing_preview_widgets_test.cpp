/*
 * Checks the two mock-ups of the closing report, the A4 sheet and the paper roll, both fed from a
 * ClosingPreviewModel. everythingOff() supplies a record without optional parts, so a test can
 * turn on just the part it examines and see what that part brings along. One parameterized suite
 * runs the same switches through both widgets, and the remaining tests cover what differs: sample
 * texts, bold rows, box widths and separators. The roll takes its paper format with the record on
 * each setRecord, while the sheet takes the record alone.
 */
#include "presentation/screens/settings/printing/preview/a4_closing_preview_widget.h"
#include "presentation/screens/settings/printing/preview/ticket_closing_preview_widget.h"

#include "print_preview_test_support.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLayout>

using print_preview_test::shown;
using print_preview_test::shownTexts;
using print_preview_test::textOf;

namespace {

// Clears the twelve switches and leaves the other fields at their defaults. A switch added to the
// model has to be added here too, or the tests that expect a bare report will find its section
// still showing.
ClosingPreviewModel everythingOff() {
    ClosingPreviewModel record;
    for (bool ClosingPreviewModel::*flag :
         {&ClosingPreviewModel::showClosingNumber, &ClosingPreviewModel::showOpenCloseTime,
          &ClosingPreviewModel::showUsers, &ClosingPreviewModel::showTotalSales,
          &ClosingPreviewModel::showTotalReported, &ClosingPreviewModel::showOpeningAmount,
          &ClosingPreviewModel::showWithdrawals, &ClosingPreviewModel::showAdditions,
          &ClosingPreviewModel::showDifference, &ClosingPreviewModel::showMovementsDetail,
          &ClosingPreviewModel::showPaymentMethodsDetail, &ClosingPreviewModel::showObservations})
        record.*flag = false;
    return record;
}

// Pairs one switch with the widget it controls on each mock-up, since the sheet and the roll name
// their rows differently. The name is used as the test's suffix.
struct ClosingSwitchCase {
    const char* name;
    bool ClosingPreviewModel::*flag;
    const char* a4Row;
    const char* rollRow;
};

class ClosingSwitch : public testing::TestWithParam<ClosingSwitchCase> {};

// Each switch alone on the A4 sheet and on the roll.
TEST_P(ClosingSwitch, ShowsItsRowOnBothMockUps) {
    const ClosingSwitchCase c = GetParam();
    ClosingPreviewModel record = everythingOff();
    A4ClosingPreviewWidget sheet(record);
    TicketClosingPreviewWidget roll(record, QStringLiteral("ticket_80"));
    // These two checks would also pass for a misspelt row name. The checks after the switch is
    // turned on are what prove that the names exist.
    EXPECT_FALSE(shown(sheet.sheet(), QString::fromLatin1(c.a4Row)));
    EXPECT_FALSE(shown(roll.strip(), QString::fromLatin1(c.rollRow)));
    // With this the sole switch on, the row must not depend on another one. Visibility counts the
    // parents up to the root, so total sales alone must also open the summary section that holds
    // its row.
    record.*c.flag = true;
    sheet.setRecord(record);
    roll.setRecord(record, QStringLiteral("ticket_80"));
    EXPECT_TRUE(shown(sheet.sheet(), QString::fromLatin1(c.a4Row)));
    EXPECT_TRUE(shown(roll.strip(), QString::fromLatin1(c.rollRow)));
}

// Where a switch governs several widgets, one of them stands for the rest. The times case looks at
// the closing time, and the opening time is covered by the info box test.
INSTANTIATE_TEST_SUITE_P(
    ClosingPreviews, ClosingSwitch,
    testing::Values(
        ClosingSwitchCase{"number", &ClosingPreviewModel::showClosingNumber, "a4ClosingNumber", "ticketClosingNumber"},
        ClosingSwitchCase{"users", &ClosingPreviewModel::showUsers, "a4ClosingInfoCashier", "ticketClosingCashier"},
        ClosingSwitchCase{"times", &ClosingPreviewModel::showOpenCloseTime, "a4ClosingInfoClosing", "ticketClosingEnd"},
        ClosingSwitchCase{"sales", &ClosingPreviewModel::showTotalSales, "a4ClosingSummaryTotalSales",
                          "ticketClosingSummaryTotalSales"},
        ClosingSwitchCase{"opening", &ClosingPreviewModel::showOpeningAmount, "a4ClosingSummaryOpeningAmount",
                          "ticketClosingSummaryOpeningAmount"},
        ClosingSwitchCase{"additions", &ClosingPreviewModel::showAdditions, "a4ClosingSummaryAdditions",
                          "ticketClosingSummaryAdditions"},
        ClosingSwitchCase{"withdrawals", &ClosingPreviewModel::showWithdrawals, "a4ClosingSummaryWithdrawals",
                          "ticketClosingSummaryWithdrawals"},
        ClosingSwitchCase{"reported", &ClosingPreviewModel::showTotalReported, "a4ClosingSummaryTotalReported",
                          "ticketClosingSummaryTotalReported"},
        ClosingSwitchCase{"difference", &ClosingPreviewModel::showDifference, "a4ClosingSummaryDifference",
                          "ticketClosingSummaryDifference"},
        ClosingSwitchCase{"methods", &ClosingPreviewModel::showPaymentMethodsDetail, "a4ClosingMethods",
                          "ticketClosingMethods"},
        ClosingSwitchCase{"movements", &ClosingPreviewModel::showMovementsDetail, "a4ClosingMovements",
                          "ticketClosingMovements"},
        ClosingSwitchCase{"observations", &ClosingPreviewModel::showObservations, "a4ClosingObservations",
                          "ticketClosingObservations"}),
    [](const auto& info) { return std::string(info.param.name); });

// The business name, title, date and both signatures belong to no switch, so they must survive an
// empty record.
TEST(A4ClosingPreviewWidget, EverySwitchOffLeavesHeaderRuleAndSignatures) {
    A4ClosingPreviewWidget preview(everythingOff());
    const QWidget* sheet = preview.sheet();
    EXPECT_EQ(textOf(sheet, QStringLiteral("a4ClosingBusinessName")), QStringLiteral("TU NEGOCIO S.A."));
    EXPECT_TRUE(shown(sheet, QStringLiteral("a4ClosingTitle")));
    EXPECT_TRUE(shown(sheet, QStringLiteral("a4ClosingDate")));
    EXPECT_FALSE(shown(sheet, QStringLiteral("a4ClosingNumber")));
    // Searching by text as well catches the number being drawn by some other label than the one
    // named for it.
    EXPECT_FALSE(shownTexts(sheet).contains(QStringLiteral("Reporte #00123")));
    EXPECT_FALSE(shown(sheet, QStringLiteral("a4ClosingSummary")));
    // The heading must go with its section, or an empty summary would be left under its title.
    EXPECT_FALSE(shownTexts(sheet).contains(QStringLiteral("RESUMEN GENERAL")));
    EXPECT_FALSE(shown(sheet, QStringLiteral("a4ClosingInfoBox")));
    EXPECT_TRUE(shown(sheet, QStringLiteral("a4ClosingSignatureCashier")));
    EXPECT_TRUE(shown(sheet, QStringLiteral("a4ClosingSignatureSupervisor")));
    EXPECT_TRUE(shownTexts(sheet).contains(QStringLiteral("Firma Supervisor")));
}

// The difference row is bold by its own nature, not because of its place in the table or its
// neighbours.
TEST(A4ClosingPreviewWidget, ALoneDifferenceRowIsBold) {
    ClosingPreviewModel record = everythingOff();
    record.showDifference = true;
    A4ClosingPreviewWidget preview(record);
    // Starting at the table keeps the section heading out of the list, so the weights checked are
    // those of the rows.
    const QWidget* table = preview.sheet()->findChild<QWidget*>(QStringLiteral("a4ClosingSummaryTable"));
    QStringList texts;
    for (const QLabel* label : table->findChildren<QLabel*>())
        if (label->isVisibleTo(table)) {
            texts << label->text();
            EXPECT_GE(label->font().weight(), QFont::Bold);
        }
    // The exact list also guards the loop above: with no visible label, the weight check would
    // never have run.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Diferencia"), QStringLiteral("0.00")}));
    // The other rows stay regular when shown.
    record.showTotalSales = true;
    preview.setRecord(record);
    EXPECT_LT(textOf(preview.sheet(), QStringLiteral("a4ClosingSummaryTotalSalesCell0")).size(), 40);
    EXPECT_LT(preview.sheet()->findChild<QLabel*>(QStringLiteral("a4ClosingSummaryTotalSalesCell0"))->font().weight(),
              QFont::Bold);
}

// The two times share a line in equal halves, and the box disappears as a whole once it has
// nothing to hold.
TEST(A4ClosingPreviewWidget, InfoBoxHoldsTheTwoTimesAtHalfWidthOrNothing) {
    ClosingPreviewModel record = everythingOff();
    record.showOpenCloseTime = true;
    A4ClosingPreviewWidget preview(record);
    // The widths compared below are meaningful only after show() has run the layout.
    preview.resize(794, 1200);
    preview.show();
    const QWidget* sheet = preview.sheet();
    EXPECT_TRUE(shown(sheet, QStringLiteral("a4ClosingInfoBox")));
    EXPECT_FALSE(shown(sheet, QStringLiteral("a4ClosingInfoCashier")));
    const QWidget* opening = sheet->findChild<QWidget*>(QStringLiteral("a4ClosingInfoOpening"));
    const QWidget* closing = sheet->findChild<QWidget*>(QStringLiteral("a4ClosingInfoClosing"));
    EXPECT_TRUE(opening->isVisibleTo(sheet));
    // One pixel of difference is allowed, since an odd width cannot be split evenly.
    EXPECT_NEAR(opening->width(), closing->width(), 1);
    // Rules out a layout in thirds: on a sheet 794 wide, each half must exceed 264.
    EXPECT_GT(opening->width(), sheet->width() / 3);
    EXPECT_TRUE(shownTexts(sheet).contains(QStringLiteral("06:00 PM")));

    record.showOpenCloseTime = false;
    // The sheet pointer is used again after this call, so an update has to keep the sheet and
    // change what is on it.
    preview.setRecord(record);
    EXPECT_FALSE(shown(sheet, QStringLiteral("a4ClosingInfoBox")));
}

// Hiding a row must not recalculate the others. The 205,000.00 matches 150,000 + 50,000 + 10,000 -
// 5,000, so it still reflects the withdrawals that are no longer listed.
TEST(A4ClosingPreviewWidget, FiguresStayWhateverIsHidden) {
    ClosingPreviewModel record;
    record.showWithdrawals = false;
    A4ClosingPreviewWidget preview(record);
    const QStringList texts = shownTexts(preview.sheet());
    for (const char* amount :
         {"150,000.00", "50,000.00", "10,000.00", "205,000.00", "0.00", "100,000.00", "2,000.00", "3,000.00"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(amount))) << amount;
    EXPECT_FALSE(texts.contains(QStringLiteral("Retiros")));
    // Whole texts are compared, so the "5,000.00" at the end of "205,000.00" does not count as a
    // match.
    EXPECT_FALSE(texts.contains(QStringLiteral("5,000.00")));
    // The movements table has its own switch and keeps its reason column even with the withdrawals
    // row hidden.
    EXPECT_TRUE(texts.contains(QStringLiteral("Detalle / Motivo")));
}

// The roll has sample texts of its own: the name reads differently from the A4 one, and the
// closing time is 08:00 PM where the sheet says 06:00 PM.
TEST(TicketClosingPreviewWidget, HeaderUsesTheRollSampleTexts) {
    TicketClosingPreviewWidget preview(ClosingPreviewModel{}, QStringLiteral("ticket_58"));
    const QStringList texts = shownTexts(preview.strip());
    EXPECT_EQ(textOf(preview.strip(), QStringLiteral("ticketClosingBusinessName")),
              QStringLiteral("NOMBRE DEL NEGOCIO"));
    // Read as UTF-8 because of the accent in "MÉTODOS", which fromLatin1 would turn into two wrong
    // characters.
    for (const char* text :
         {"REPORTE DE CIERRE", "# 000123", "Fecha: 30/10/2025", "08:00 AM", "08:00 PM",
          "Diferencia:", "MÉTODOS DE PAGO", "DETALLE MOVIMIENTOS", "Sin novedades en el turno.", "Firma Responsable"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(preview.strip()->width(), 400);
}

// The separators share one objectName, so findChildren is needed to reach them all; findChild
// would stop at the first.
int shownSeparators(const QWidget* strip) {
    int count = 0;
    for (const QLabel* label : strip->findChildren<QLabel*>(QStringLiteral("ticketClosingSeparator")))
        if (label->isVisibleTo(strip)) ++count;
    return count;
}

// A section that hides must take its separator along, or two dashed lines would meet. Observations
// show in the default record but add no separator, which is why the full count is 5.
TEST(TicketClosingPreviewWidget, SectionsAndTheirSeparatorsGoTogether) {
    ClosingPreviewModel record;
    TicketClosingPreviewWidget preview(record, QStringLiteral("ticket_80"));
    EXPECT_EQ(shownSeparators(preview.strip()), 5);  // header, data, summary, methods, movements

    // The data section holds both the users and the times, so it goes away only when both switches
    // are off: 5 separators become 4.
    record.showUsers = record.showOpenCloseTime = false;
    preview.setRecord(record, QStringLiteral("ticket_80"));
    EXPECT_FALSE(shown(preview.strip(), QStringLiteral("ticketClosingData")));
    EXPECT_EQ(shownSeparators(preview.strip()), 4);

    preview.setRecord(everythingOff(), QStringLiteral("ticket_80"));
    // The one left belongs to the header, which no switch can hide.
    EXPECT_EQ(shownSeparators(preview.strip()), 1);
    QStringList texts = shownTexts(preview.strip());
    // Takes out the dashed line, already counted above, so that the exact comparison covers just
    // the wording.
    texts.removeAll(QString(45, QLatin1Char('-')));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("NOMBRE DEL NEGOCIO"), QStringLiteral("REPORTE DE CIERRE"),
                                  QStringLiteral("Fecha: 30/10/2025"), QStringLiteral("Firma Responsable")}));
}

// The separator is a fixed run of 45 dashes at 9 points with letters set one pixel closer. It must
// be clipped when space is short, because wrapping would turn it into two lines.
TEST(TicketClosingPreviewWidget, TheSeparatorIsCutOnANarrowStripNeverWrapped) {
    TicketClosingPreviewWidget preview(ClosingPreviewModel{}, QStringLiteral("ticket_58"));
    preview.resize(440, 900);
    preview.show();
    const auto* separator = preview.strip()->findChild<QLabel*>(QStringLiteral("ticketClosingSeparator"));
    EXPECT_FALSE(separator->wordWrap());
    EXPECT_EQ(separator->text(), QString(45, QLatin1Char('-')));
    EXPECT_EQ(separator->font().letterSpacing(), -1);
    EXPECT_DOUBLE_EQ(separator->font().pointSizeF(), 12 * 0.75);
    const QFontMetrics metrics(separator->font());
    // Kept as the reference for the narrow strip. Being under two line heights, it is known to be
    // a single line.
    const int oneLine = separator->height();
    EXPECT_LT(oneLine, 2 * metrics.height());

    // A strip too narrow for the line: it is cut, and still one line high.
    preview.strip()->setFixedWidth(150);
    // Changing the width only posts a layout request. Delivering it, activating the layout and
    // draining the events puts the new geometry in place; without that the old width would be
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    preview.strip()->layout()->activate();
    QCoreApplication::processEvents();
    // Shows that the text really is wider than its label now, so the height check below tests a
    // line that is cut.
    EXPECT_LT(separator->width(), metrics.horizontalAdvance(separator->text()));
    EXPECT_EQ(separator->height(), oneLine);

    // Not scaled with the roll either.
    preview.setRecord(ClosingPreviewModel{}, QStringLiteral("ticket_80"));
    // Other roll formats may scale their text, but these dashes stay at 9 points. Reading through
    // the old pointer also requires that setRecord keeps the label.
    EXPECT_DOUBLE_EQ(separator->font().pointSizeF(), 12 * 0.75);
}

}  // namespace
