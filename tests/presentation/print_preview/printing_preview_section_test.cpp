/*
 * Covers how PrintingPreviewSection turns a paper size and a kind of record into one of four
 * mock-ups, and how PrintingExpandable creates and removes the panel of a card. The section keeps
 * its current widget while that still suits the record and destroys it otherwise; a QPointer,
 * which becomes null when its widget dies, tells the two apart. The card builds its panel through
 * a factory callback when it opens and reports taps through another, leaving the decision to open
 * to its owner.
 */
#include "presentation/screens/settings/printing/preview/printing_preview_section.h"

#include "presentation/screens/settings/printing/preview/a4_closing_preview_widget.h"
#include "presentation/screens/settings/printing/preview/a4_preview_widget.h"
#include "presentation/screens/settings/printing/preview/printing_expandable.h"
#include "presentation/screens/settings/printing/preview/ticket_closing_preview_widget.h"
#include "presentation/screens/settings/printing/preview/ticket_preview_widget.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

struct FormatCase {
    const char* paperSize;
    const char* format;
};

class PaperFormat : public testing::TestWithParam<FormatCase> {};

// Spaces and letter case around "a4" are ignored. Sizes that are not recognised, such as "44mm" or
// an empty one, fall back to the 80 mm roll.
TEST_P(PaperFormat, SizeGivesFormatAndTheMockUpOfEachKind) {
    const FormatCase c = GetParam();
    const QString format = QString::fromLatin1(c.format);
    EXPECT_EQ(PrintingPreviewSection::determinePaperFormat(QString::fromUtf8(c.paperSize)), format);

    BillingPreviewModel invoice;
    invoice.paperSize = QString::fromUtf8(c.paperSize);
    PrintingPreviewSection invoiceSection(invoice);
    ClosingPreviewModel closing;
    // Both kinds of record get the same size, so one case checks the invoice and the closing
    // report together.
    closing.paperSize = invoice.paperSize;
    PrintingPreviewSection closingSection(closing);
    if (format == QLatin1String("a4")) {
        EXPECT_NE(dynamic_cast<A4PreviewWidget*>(invoiceSection.preview()), nullptr);
        EXPECT_NE(dynamic_cast<A4ClosingPreviewWidget*>(closingSection.preview()), nullptr);
        return;
    }
    auto* ticket = dynamic_cast<TicketPreviewWidget*>(invoiceSection.preview());
    // Asserted, not just expected, because the next line dereferences the pointer.
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->format(), format);
    auto* closingTicket = dynamic_cast<TicketClosingPreviewWidget*>(closingSection.preview());
    ASSERT_NE(closingTicket, nullptr);
    EXPECT_EQ(closingTicket->format(), format);
}

INSTANTIATE_TEST_SUITE_P(PrintingPreviewSection, PaperFormat,
                         testing::Values(FormatCase{" a4 ", "a4"}, FormatCase{"A4", "a4"},
                                         FormatCase{"58mm", "ticket_58"}, FormatCase{"80mm", "ticket_80"},
                                         FormatCase{"44mm", "ticket_80"}, FormatCase{"", "ticket_80"}));

TEST(PrintingPreviewSection, ANewRecordUpdatesTheSameMockUpAndAnotherSizeReplacesIt) {
    BillingPreviewModel record;
    record.paperSize = QStringLiteral("A4");
    PrintingPreviewSection section(record);
    // A plain pointer could not show whether the old mock-up was destroyed, and a new widget might
    // even reuse its address.
    QPointer<QWidget> first = section.preview();

    record.businessName = QStringLiteral("Panadería La Espiga");
    section.setRecord(record);
    EXPECT_EQ(section.preview(), first.data());
    EXPECT_EQ(section.preview()->findChild<QLabel*>(QStringLiteral("a4BusinessName"))->text(), record.businessName);

    record.paperSize = QStringLiteral("58mm");
    section.setRecord(record);
    // No event loop runs in between, so the old mock-up has to be deleted within setRecord; a
    // deferred delete would leave this pointer set.
    EXPECT_TRUE(first.isNull());
    auto* ticket = dynamic_cast<TicketPreviewWidget*>(section.preview());
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->format(), QStringLiteral("ticket_58"));

    // A roll of the other width keeps the strip and only resizes it.
    QPointer<QWidget> strip = section.preview();
    record.paperSize = QStringLiteral("80mm");
    section.setRecord(record);
    EXPECT_EQ(section.preview(), strip.data());
    EXPECT_EQ(ticket->format(), QStringLiteral("ticket_80"));

    // The kind of record counts as well as the size: a closing record replaces the invoice roll
    // although both are rolls.
    section.setRecord(ClosingPreviewModel{});
    EXPECT_TRUE(strip.isNull());
    EXPECT_NE(dynamic_cast<TicketClosingPreviewWidget*>(section.preview()), nullptr);
}

TEST(PrintingExpandable, AClosedCardHasNoPanelAndATapOnTheTitleRowCallsBack) {
    // Declared before the card, whose callbacks hold references to them, so they outlive it.
    int taps = 0;
    int made = 0;
    PrintingExpandable card(
        QStringLiteral("receipt_long"), QStringLiteral("Encabezado"), false, [&] { ++taps; },
        [&] {
            ++made;
            auto* panel = new QLabel(QStringLiteral("opciones"));
            panel->setObjectName(QStringLiteral("panelOfTest"));
            return panel;
        });
    card.resize(400, 300);
    // isVisible() is false for any child of an unshown window, so without this the check that the
    // area is hidden would prove nothing.
    card.show();
    EXPECT_EQ(card.panel(), nullptr);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("panelOfTest")), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(card.findChild<QWidget*>(QStringLiteral("printingExpandableArea"))->isVisible());
    EXPECT_FALSE(card.findChild<QLabel*>(QStringLiteral("printingExpandableChevron"))->property("pointsUp").toBool());
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("printingExpandableTitle"))->text(), QStringLiteral("Encabezado"));

    auto* row = card.findChild<QWidget*>(QStringLiteral("printingExpandableTitleRow"));
    // Clicks 5 pixels from the right edge, away from the title text, to show that the whole row
    // reacts.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 5, row->height() / 2));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(card.panel(), nullptr);  // the editor decides what opens

    card.setOpen(true);
    ASSERT_NE(card.findChild<QLabel*>(QStringLiteral("panelOfTest")), nullptr);
    EXPECT_TRUE(card.findChild<QLabel*>(QStringLiteral("printingExpandableChevron"))->property("pointsUp").toBool());
    // Opening an open card must change nothing; a second call to the factory would lose whatever
    // the user had set in the panel.
    card.setOpen(true);
    EXPECT_EQ(made, 1);

    // Closing takes the panel out of the card instead of hiding it, so findChild no longer reaches
    // it.
    card.setOpen(false);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("panelOfTest")), nullptr);
    EXPECT_EQ(card.panel(), nullptr);
}

// Starting open, the card calls the factory during construction, before any show() or setOpen().
TEST(PrintingExpandable, AnOpenCardMakesItsPanelAtOnce) {
    PrintingExpandable card(
        QStringLiteral("tune"), QStringLiteral("Detalle"), true, [] {},
        [] { return new QLabel(QStringLiteral("opciones")); });
    ASSERT_NE(card.panel(), nullptr);
    // The factory returns a label without a parent. Placing it under the area gives it an owner
    // that will delete it.
    EXPECT_EQ(card.panel()->parentWidget(), card.findChild<QWidget*>(QStringLiteral("printingExpandableArea")));
}

}  // namespace
