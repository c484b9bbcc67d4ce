/*
 * Checks the invoice mock-up on a paper roll: strip width, text scale, header placement, totals
 * and the switches that hide rows. A TicketPreviewWidget takes a BillingPreviewModel and a format
 * string, and setRecord takes both again and updates the same strip and labels. Widgets are found
 * under strip() by objectName. Widths and fonts can be read straight after construction, while
 * comparing positions needs resize and show first.
 */
#include "presentation/screens/settings/printing/preview/ticket_preview_widget.h"

#include "print_preview_test_support.h"

#include <gtest/gtest.h>

using print_preview_test::shown;
using print_preview_test::shownTexts;
using print_preview_test::textOf;

namespace {

// One format with the strip width and text scale it must give. The last case, "roll", is not a
// known format and gets the measures of ticket_58.
struct RollCase {
    const char* format;
    int width;
    double scale;
};

class RollGeometry : public testing::TestWithParam<RollCase> {};

TEST_P(RollGeometry, FormatGivesTheStripWidthAndTextScale) {
    const RollCase c = GetParam();
    // A 58 mm roll has scale 1.0, so it serves as the yardstick. Comparing against it avoids
    // fixing a point size here: a name at 10 points must become 10.5 on the 80 mm roll.
    TicketPreviewWidget base(BillingPreviewModel{}, QStringLiteral("ticket_58"));
    TicketPreviewWidget preview(BillingPreviewModel{}, QString::fromLatin1(c.format));
    EXPECT_EQ(preview.strip()->width(), c.width);
    EXPECT_DOUBLE_EQ(preview.textScale(), c.scale);
    const double baseSize = base.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessName"))->font().pointSizeF();
    const double size = preview.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessName"))->font().pointSizeF();
    EXPECT_NEAR(size / baseSize, c.scale, 1e-6);
    // family() returns the family that was asked for, so this holds even where Courier is not
    // installed and another font is drawn.
    EXPECT_EQ(preview.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessName"))->font().family(),
              QStringLiteral("Courier"));
}

INSTANTIATE_TEST_SUITE_P(TicketPreviewWidget, RollGeometry,
                         testing::Values(RollCase{"ticket_80", 480, 1.05}, RollCase{"ticket_58", 400, 1.0},
                                         RollCase{"roll", 400, 1.0}));

// The size must be set from the unscaled base. A factor applied to the current size would build up
// with repeated changes of format.
TEST(TicketPreviewWidget, ChangingTheFormatResizesTheSameStrip) {
    TicketPreviewWidget preview(BillingPreviewModel{}, QStringLiteral("ticket_58"));
    auto* name = preview.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessName"));
    const double base = name->font().pointSizeF();
    preview.setRecord(BillingPreviewModel{}, QStringLiteral("ticket_80"));
    EXPECT_EQ(preview.strip()->width(), 480);
    // The label read before the change must be the one in use after it, since its font is measured
    // again below.
    EXPECT_EQ(preview.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessName")), name);
    EXPECT_NEAR(name->font().pointSizeF() / base, 1.05, 1e-6);
}

TEST(TicketPreviewWidget, HeaderPutsThePhoneAboveTheAddressAndFallsBackToTuNegocio) {
    BillingPreviewModel record;
    TicketPreviewWidget preview(record, QStringLiteral("ticket_80"));
    // The roll's fallback is shorter than the "TU NEGOCIO S.A." of the A4 sheet.
    EXPECT_EQ(textOf(preview.strip(), QStringLiteral("ticketBusinessName")), QStringLiteral("TU NEGOCIO"));
    EXPECT_FALSE(shown(preview.strip(), QStringLiteral("ticketBusinessPhone")));

    record.phone = QStringLiteral("2222-3333");
    record.address = QStringLiteral("Avenida Central");
    preview.setRecord(record, QStringLiteral("ticket_80"));
    preview.resize(520, 900);
    preview.show();
    const auto* phone = preview.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessPhone"));
    const auto* address = preview.strip()->findChild<QLabel*>(QStringLiteral("ticketBusinessAddress"));
    EXPECT_EQ(phone->text(), QStringLiteral("Tel: 2222-3333"));
    // On the roll the phone comes first, and the order can be read from y() only after the layout
    // has run.
    EXPECT_LT(phone->y(), address->y());
}

// The alignment moves the header block as a whole. Its lines share a left edge inside the block,
// so a short phone number starts below the start of the name instead of ending at the right
// margin.
TEST(TicketPreviewWidget, RightPlacesTheBlockAtTheRightWithItsLinesStartingTogether) {
    BillingPreviewModel record;
    record.businessName = QStringLiteral("Panadería La Espiga Dorada");
    record.phone = QStringLiteral("2222");
    record.alignment = QStringLiteral("right");
    TicketPreviewWidget preview(record, QStringLiteral("ticket_80"));
    preview.resize(520, 900);
    preview.show();
    const QWidget* strip = preview.strip();
    const auto* name = strip->findChild<QLabel*>(QStringLiteral("ticketBusinessName"));
    const auto* phone = strip->findChild<QLabel*>(QStringLiteral("ticketBusinessPhone"));
    const QWidget* header = strip->findChild<QWidget*>(QStringLiteral("ticketHeader"));
    // Both origins are mapped to the strip, because x() alone is relative to the parent of each
    // label.
    EXPECT_EQ(phone->mapTo(strip, QPoint()).x(), name->mapTo(strip, QPoint()).x());
    // A label stretched to the block's width would also start at the same x, so its width is held
    // to the text plus 4 pixels.
    EXPECT_LE(phone->width(), phone->fontMetrics().horizontalAdvance(phone->text()) + 4);  // hugs its text
    // On the strip of 480 the header has to start beyond 120.
    EXPECT_GT(header->x(), strip->width() / 4);
    // The sale block keeps to the left whatever the alignment.
    const QWidget* sale = strip->findChild<QWidget*>(QStringLiteral("ticketSaleBlock"));
    EXPECT_LT(sale->x(), header->x());

    record.alignment = QStringLiteral("left");
    preview.setRecord(record, QStringLiteral("ticket_80"));
    // Read without running the event loop, so setRecord has to leave the header in its new place
    // before it returns. The sale block marks where the left margin is.
    EXPECT_EQ(header->x(), sale->x());
}

// Caption and figure share one label on the roll, so the whole line is compared. The footer
// fallback goes through the same capitals as a typed message would.
TEST(TicketPreviewWidget, TotalsReadTwoDecimalsAndTheFooterIsInCapitals) {
    BillingPreviewModel record;
    record.footerMessage.clear();
    TicketPreviewWidget preview(record, QStringLiteral("ticket_58"));
    const QStringList texts = shownTexts(preview.strip());
    // The tax follows from the subtotal: 13% of 15.85 is 2.0605, shown as 2.06.
    for (const char* line : {"Subtotal: 15.85", "IVA (13%): 2.06", "Descuento: -1.20", "TOTAL: 17.41"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(line))) << line;
    EXPECT_EQ(textOf(preview.strip(), QStringLiteral("ticketFooter")), QStringLiteral("¡GRACIAS POR SU COMPRA!"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Fecha: 30/10/2025   Hora: 10:32 AM")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Pan dulce")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Empanada de piña")));  // two lines on the roll

    // The total line has no switch, so it must remain when the three rows above it are turned off.
    record.showSubtotal = record.showIva = record.showDiscount = false;
    preview.setRecord(record, QStringLiteral("ticket_58"));
    EXPECT_TRUE(shown(preview.strip(), QStringLiteral("ticketTotal")));
    EXPECT_FALSE(shownTexts(preview.strip()).contains(QStringLiteral("Descuento: -1.20")));
}

struct TicketSwitchCase {
    const char* name;
    bool BillingPreviewModel::*flag;
    const char* row;
};

class TicketInvoiceSwitch : public testing::TestWithParam<TicketSwitchCase> {};

// Starts with the row showing, which proves that its name exists, and then turns the one switch
// off. Without the first check a misspelt name would pass as hidden.
TEST_P(TicketInvoiceSwitch, ShowsItsRowOnlyWhenOn) {
    const TicketSwitchCase c = GetParam();
    BillingPreviewModel record;
    // Makes the headers case start from a visible title row; the other switches are expected to be
    // on by default.
    record.showColumnHeaders = true;
    TicketPreviewWidget preview(record, QStringLiteral("ticket_80"));
    EXPECT_TRUE(shown(preview.strip(), QString::fromLatin1(c.row)));
    record.*c.flag = false;
    preview.setRecord(record, QStringLiteral("ticket_80"));
    EXPECT_FALSE(shown(preview.strip(), QString::fromLatin1(c.row)));
}

// Quantity and unit price are judged by one cell of a product line, and the rest by a row of their
// own. The names given here end the test names, so a failure says which switch broke.
INSTANTIATE_TEST_SUITE_P(
    TicketPreviewWidget, TicketInvoiceSwitch,
    testing::Values(TicketSwitchCase{"headers", &BillingPreviewModel::showColumnHeaders, "ticketTableTitles"},
                    TicketSwitchCase{"quantity", &BillingPreviewModel::showQuantity, "ticketTableLineCell1"},
                    TicketSwitchCase{"unitPrice", &BillingPreviewModel::showUnitPrice, "ticketTableLineCell2"},
                    TicketSwitchCase{"subtotal", &BillingPreviewModel::showSubtotal, "ticketTotalSubtotal"},
                    TicketSwitchCase{"iva", &BillingPreviewModel::showIva, "ticketTotalIva"},
                    TicketSwitchCase{"discount", &BillingPreviewModel::showDiscount, "ticketTotalDiscount"}),
    [](const auto& info) { return std::string(info.param.name); });

// The column titles are the exception to the Courier used on the roll: they keep a different
// family, and a font set on the whole strip would break that.
TEST(TicketPreviewWidget, TitlesKeepTheScreensTextStyle) {
    BillingPreviewModel record;
    record.showColumnHeaders = true;
    TicketPreviewWidget preview(record, QStringLiteral("ticket_80"));
    const auto* title = preview.strip()->findChild<QLabel*>(QStringLiteral("ticketTableTitlesCell0"));
    EXPECT_EQ(title->text(), QStringLiteral("Producto"));
    EXPECT_NE(title->font().family(), QStringLiteral("Courier"));
}

}  // namespace
