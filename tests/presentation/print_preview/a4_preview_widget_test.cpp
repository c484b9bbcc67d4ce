/*
 * Builds an A4PreviewWidget from a BillingPreviewModel and checks what its sheet shows, finding
 * labels and rows under sheet() by objectName. A test edits its own record and hands it over again
 * with setRecord, then reads the same preview, so updates in place are covered as well as first
 * construction. Presence is judged by visibility relative to the sheet, which works without
 * opening a window. Tests that compare positions or column widths call resize and show first,
 * because those numbers exist only once the layouts have run.
 */
#include "presentation/screens/settings/printing/preview/a4_preview_widget.h"

#include "print_preview_test_support.h"

#include <gtest/gtest.h>

using print_preview_test::shown;
using print_preview_test::shownTexts;
using print_preview_test::textOf;

namespace {

// The member pointer lets one test body flip whichever switch the case names. The name becomes the
// end of the test's name, so it must be unique in the suite and hold only letters, digits or
// underscores.
struct SwitchCase {
    const char* name;
    bool BillingPreviewModel::*flag;
    const char* row;  // the row or cell the switch shows
};

class A4InvoiceSwitch : public testing::TestWithParam<SwitchCase> {};

// Goes on, off and on again with one preview, so a row that hides but cannot come back fails too.
// The first check also proves that the row name exists, since shown() answers false for a missing
// child just as for a hidden one.
TEST_P(A4InvoiceSwitch, ShowsItsRowOnlyWhenOn) {
    const SwitchCase c = GetParam();
    BillingPreviewModel record;
    // Set by hand so that the headers case starts switched on. The other five cases rely on a
    // default record having their switch on.
    record.showColumnHeaders = true;
    A4PreviewWidget preview(record);
    EXPECT_TRUE(shown(preview.sheet(), QString::fromLatin1(c.row)));
    record.*c.flag = false;
    preview.setRecord(record);
    EXPECT_FALSE(shown(preview.sheet(), QString::fromLatin1(c.row)));
    record.*c.flag = true;
    preview.setRecord(record);
    EXPECT_TRUE(shown(preview.sheet(), QString::fromLatin1(c.row)));
}

// The quantity and unit price cases look at one cell of a detail line, which stands for the whole
// column. The lambda yields test names such as
// A4PreviewWidget/A4InvoiceSwitch.ShowsItsRowOnlyWhenOn/iva instead of a bare index.
INSTANTIATE_TEST_SUITE_P(
    A4PreviewWidget, A4InvoiceSwitch,
    testing::Values(SwitchCase{"headers", &BillingPreviewModel::showColumnHeaders, "a4DetailTitles"},
                    SwitchCase{"quantity", &BillingPreviewModel::showQuantity, "a4DetailLineCell1"},
                    SwitchCase{"unitPrice", &BillingPreviewModel::showUnitPrice, "a4DetailLineCell2"},
                    SwitchCase{"subtotal", &BillingPreviewModel::showSubtotal, "a4TotalSubtotal"},
                    SwitchCase{"iva", &BillingPreviewModel::showIva, "a4TotalIva"},
                    SwitchCase{"discount", &BillingPreviewModel::showDiscount, "a4TotalDiscount"}),
    [](const auto& info) { return std::string(info.param.name); });

// A default record gives the sample name and hides the address and phone labels instead of leaving
// blank lines.
TEST(A4PreviewWidget, BusinessBlockShowsTheDesignTextsAsTyped) {
    BillingPreviewModel record;
    A4PreviewWidget preview(record);
    EXPECT_EQ(textOf(preview.sheet(), QStringLiteral("a4BusinessName")), QStringLiteral("TU NEGOCIO S.A."));
    EXPECT_FALSE(shown(preview.sheet(), QStringLiteral("a4BusinessAddress")));
    EXPECT_FALSE(shown(preview.sheet(), QStringLiteral("a4BusinessPhone")));
    // The texts are joined because contains() on a list matches whole entries, while this must
    // also catch the prefix inside a longer text.
    EXPECT_FALSE(shownTexts(preview.sheet()).join('|').contains(QStringLiteral("Tel:")));

    // A name of three spaces must come out as three spaces, neither trimmed nor replaced by the
    // sample name.
    record.businessName = QStringLiteral("   ");
    record.phone = QStringLiteral("2222-3333");
    record.address = QStringLiteral("Barrio Escalante, San José");
    preview.setRecord(record);
    EXPECT_EQ(textOf(preview.sheet(), QStringLiteral("a4BusinessName")), QStringLiteral("   "));
    EXPECT_EQ(textOf(preview.sheet(), QStringLiteral("a4BusinessPhone")), QStringLiteral("Tel: 2222-3333"));
    EXPECT_TRUE(shown(preview.sheet(), QStringLiteral("a4BusinessAddress")));

    // Markup stays text: a label never renders it or fetches an image.
    record.businessName = QStringLiteral("<b>Panadería</b><img src=\"http://x/y.png\">");
    preview.setRecord(record);
    // A QLabel defaults to AutoText, which would take this name for rich text. The format has to
    // be checked itself, since text() returns the raw string whichever way the label draws it.
    for (const QLabel* label : preview.sheet()->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(textOf(preview.sheet(), QStringLiteral("a4BusinessName")), record.businessName);
}

struct AlignmentCase {
    const char* alignment;
    Qt::Alignment expected;
};

class A4InvoiceAlignment : public testing::TestWithParam<AlignmentCase> {};

// The word is matched with its case: "left" and "right" move the block, while "Left", "RIGHT" and
// an empty string all end up centred.
TEST_P(A4InvoiceAlignment, PlacesTheBusinessBlockByTheExactWord) {
    BillingPreviewModel record;
    record.alignment = QString::fromLatin1(GetParam().alignment);
    record.businessName = QStringLiteral("Panadería");
    A4PreviewWidget preview(record);
    preview.resize(800, 1200);
    preview.show();
    const auto* name = preview.sheet()->findChild<QLabel*>(QStringLiteral("a4BusinessName"));
    // The mask drops the vertical flags, which would otherwise make the comparison fail for a
    // label that is also centred vertically.
    EXPECT_EQ(name->alignment() & Qt::AlignHorizontal_Mask, GetParam().expected);
    // Where the text is drawn, in the sheet.
    const Qt::Alignment expected = GetParam().expected;
    // A label can be wider than its text, so its own rectangle does not tell where the words are.
    // With a text 120 wide in a label of 400, room is 280 and the text starts at 0 for left, 280
    // for right and 140 for centre.
    const int advance = name->fontMetrics().horizontalAdvance(name->text());
    const int room = name->width() - advance;
    const int offset = expected == Qt::AlignLeft ? 0 : expected == Qt::AlignRight ? room : room / 2;
    const QRect box(name->mapTo(preview.sheet(), QPoint(offset, 0)), QSize(advance, name->height()));
    const int sheetMiddle = preview.sheet()->width() / 2;
    if (GetParam().expected == Qt::AlignLeft) {
        EXPECT_LT(box.right(), sheetMiddle);
    } else if (GetParam().expected == Qt::AlignRight) {
        EXPECT_GT(box.left(), sheetMiddle);
    } else {
        // Two pixels of slack absorb the integer halving of both the room and the sheet width.
        EXPECT_NEAR(box.center().x(), sheetMiddle, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(A4PreviewWidget, A4InvoiceAlignment,
                         testing::Values(AlignmentCase{"left", Qt::AlignLeft}, AlignmentCase{"right", Qt::AlignRight},
                                         AlignmentCase{"center", Qt::AlignHCenter},
                                         AlignmentCase{"Left", Qt::AlignHCenter},
                                         AlignmentCase{"RIGHT", Qt::AlignHCenter},
                                         AlignmentCase{"", Qt::AlignHCenter}));

// Shares go by position among the visible columns, not by column. With quantity hidden, unit price
// takes the 1.5 and the amount takes 2; with both hidden, the amount takes the 1.5. It is the tail
// of the list that drops off.
TEST(A4PreviewWidget, HiddenColumnsLeaveTheirSharesToTheColumnsAfterThem) {
    struct Case {
        bool quantity, unitPrice;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {true, true, {4, 1.5, 2, 2}}, {false, true, {4, 1.5, 2}}, {true, false, {4, 1.5, 2}}, {false, false, {4, 1.5}}};
    BillingPreviewModel record;
    A4PreviewWidget preview(record);
    preview.resize(800, 1200);
    preview.show();
    for (const Case& c : cases) {
        record.showQuantity = c.quantity;
        record.showUnitPrice = c.unitPrice;
        preview.setRecord(record);
        EXPECT_EQ(preview.columnShares(), c.shares) << c.quantity << c.unitPrice;
    }
    // Laid out: product 4 against amount 1.5.
    const auto* product = preview.sheet()->findChild<QLabel*>(QStringLiteral("a4DetailLineCell0"));
    // The loop ended with quantity and unit price hidden, and that state is what gets measured
    // here. The amount is still cell 3, because hidden cells keep their numbers.
    const auto* amount = preview.sheet()->findChild<QLabel*>(QStringLiteral("a4DetailLineCell3"));
    EXPECT_NEAR(double(product->width()) / amount->width(), 4 / 1.5, 0.05);
}

// Turning the titles off must remove the title row alone. The products, amounts and quantities
// below it stay.
TEST(A4PreviewWidget, WithoutTitlesTheLinesKeepTheirQuantities) {
    BillingPreviewModel record;
    record.showColumnHeaders = false;
    A4PreviewWidget preview(record);
    EXPECT_FALSE(shown(preview.sheet(), QStringLiteral("a4DetailTitles")));
    const QStringList texts = shownTexts(preview.sheet());
    EXPECT_FALSE(texts.contains(QStringLiteral("Producto")));
    for (const QString& line : {QStringLiteral("Pan dulce"), QStringLiteral("Quesillo"),
                                QStringLiteral("Empanada de piña"), QStringLiteral("Refresco natural")})
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();
    for (const char* amount : {"1.50", "3.00", "3.75", "3.50", "1.25", "1.75"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(amount))) << amount;
    // Compared with whole texts, so "2.06" or "2" within another figure cannot satisfy it.
    EXPECT_TRUE(texts.contains(QStringLiteral("2")));
}

TEST(A4PreviewWidget, TotalsAreFixedTextsAndTheTotalAlwaysShows) {
    BillingPreviewModel record;
    // Both switches are off, yet the customer and cashier captions are expected further down.
    record.showCustomer = false;
    record.showUser = false;
    A4PreviewWidget preview(record);
    const QStringList texts = shownTexts(preview.sheet());
    // The figures agree with each other: 15.85 + 2.06 - 0.50 = 17.41.
    for (const char* amount : {"15.85", "2.06", "-0.50", "17.41"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(amount))) << amount;
    EXPECT_TRUE(texts.contains(QStringLiteral("Cliente: ")));  // always drawn
    EXPECT_TRUE(texts.contains(QStringLiteral("Cajero: ")));

    // With the three rows gone the total must still read 17.41, so it does not follow the rows
    // that happen to be visible.
    record.showSubtotal = record.showIva = record.showDiscount = false;
    preview.setRecord(record);
    // The search starts at the totals box, which keeps the product lines out. The exact list then
    // proves that nothing but the total's caption and figure is left.
    const QWidget* box = preview.sheet()->findChild<QWidget*>(QStringLiteral("a4TotalsSection"));
    QStringList inBox;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (label->isVisibleTo(box)) inBox << label->text();
    EXPECT_EQ(inBox, (QStringList{QStringLiteral("TOTAL A PAGAR"), QStringLiteral("17.41")}));
    EXPECT_TRUE(shown(preview.sheet(), QStringLiteral("a4TotalsDivider")));
    EXPECT_EQ(box->width(), 300);
}

// Clears the message explicitly, so the fallback is tested whatever text a default record carries.
TEST(A4PreviewWidget, FooterFallsBackToTheThankYou) {
    BillingPreviewModel record;
    record.footerMessage.clear();
    A4PreviewWidget preview(record);
    EXPECT_EQ(textOf(preview.sheet(), QStringLiteral("a4Footer")), QStringLiteral("¡Gracias por su compra!"));
    record.footerMessage = QStringLiteral("Vuelva pronto");
    preview.setRecord(record);
    EXPECT_EQ(textOf(preview.sheet(), QStringLiteral("a4Footer")), QStringLiteral("Vuelva pronto"));
}

// The scale is the available width over 800, capped at 1: 400 gives 0.5, and 1600 would give 2 but
// stays at 1. A height of 0 in the size means that height sets no limit.
TEST(A4PreviewWidget, SheetScalesDownToTheWidthButNeverUp) {
    A4PreviewWidget preview(BillingPreviewModel{});
    EXPECT_GE(preview.sheetHeight(), 1130);
    EXPECT_DOUBLE_EQ(preview.scaleFor({400, 0}), 0.5);
    EXPECT_DOUBLE_EQ(preview.scaleFor({1600, 0}), 1.0);
    // Rounded up so that the last partial pixel row still has space: a sheet 1131 high at half
    // scale needs 566, not 565.
    EXPECT_EQ(preview.heightForWidth(400), int(std::ceil(preview.sheetHeight() * 0.5)));
    EXPECT_EQ(preview.heightForWidth(1600), preview.sheetHeight());
    // A space with a height limit: the sheet fits it whole.
    EXPECT_NEAR(preview.scaleFor({800, preview.sheetHeight() / 4}), 0.25, 0.01);
}

}  // namespace
