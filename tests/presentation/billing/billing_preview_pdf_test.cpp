// The invoice documents on A4 and on the rolls, read back from the kit's
// layout and from the PDF.

#include "billing_test_support.h"
#include "support/pdf_read_back.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace billing_test;
using pdf::PdfDocument;

namespace {

// Every test lays its document out through here. An empty invoice asks for the built-in sample
// sale, while a set one with no items stays a real, empty sale. The symbol is empty by default, so
// amounts read as bare numbers such as "1700" formatted to "1,700.00".
PdfDocument build(const BillingPreviewModel& d, std::optional<InvoiceModel> invoice, std::vector<ordered_json> items,
                  std::vector<ordered_json> pays = {}, QString symbol = {}) {
    return buildBillingPreviewPdf(
        d, {.currencySymbol = symbol, .invoice = invoice, .items = std::move(items), .payments = std::move(pays)});
}

// The line totals agree with sale(): 1700 + 1300 = 3000 is its subtotal, 13% of that is 390, and
// the total is 3390. Changing a price here means changing the amounts in sale() and in the
// expectations.
std::vector<ordered_json> someLines() {
    return {line("Pan baguette", 2, 850, 1700), line("Queque de zanahoria", 1, 1300, 1300)};
}

}  // namespace

// Only A4 is matched without regard to case, and nothing is trimmed. " A4", "58MM" and the empty
// string are therefore unknown names, and an unknown name gets the 80 mm roll.
TEST(BillingPreviewPdf, PaperChoiceGivesThePageWidth) {
    struct Case {
        const char* paper;
        double width;  // points, as the writer stores them (whole points)
        bool roll;
    };
    // Widths are millimetres × 72 / 25.4 rounded to whole points: 44 mm is 124.7, stored as 125,
    // 58 mm is 164.4, stored as 164, and 80 mm is 226.8, stored as 227.
    const Case cases[] = {
        {"A4", 595, false}, {"a4", 595, false},  {" A4", 227, true},  {"58MM", 227, true},
        {"", 227, true},    {"44mm", 125, true}, {"58mm", 164, true}, {"80mm", 227, true},
    };
    // The page count is checked on the layout and again on the bytes, since the size read below
    // comes from the PDF and not from the layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        const PdfDocument doc = build(design(QString::fromUtf8(c.paper)), sale(), someLines());
        ASSERT_EQ(doc.pageCount(), 1);
        const test_support::PdfReadBack back = test_support::readPdf(doc.toPdf());
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        ASSERT_EQ(back.pageCount, 1);
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, 0.6);
        // Only A4 has a fixed height. A roll's height depends on its content and is covered by the
        // next test.
        if (!c.roll) {
            EXPECT_NEAR(back.pageSizes[0].height(), 842, 0.6);
        }
    }
}

TEST(BillingPreviewPdf, TheRollPageIsAsTallAsItsContent) {
    double previous = 0;
    // The counts must rise, because each page has to be taller than the one before it. Starting
    // from 0, the first comparison asks only for a positive height.
    for (int count : {1, 10, 60}) {
        std::vector<ordered_json> items;
        for (int i = 0; i < count; ++i) items.push_back(line("Pan", 1, 500, 500));
        const PdfDocument doc = build(design("80mm"), sale(), items);
        ASSERT_EQ(doc.pageCount(), 1);
        const pdf::LaidPage& page = doc.pages()[0];
        // The lowest edge is taken over all texts rather than from the last one, so the check on
        // the page height doesn't depend on the order in which texts were laid.
        double bottom = 0;
        for (const pdf::LaidText& t : page.texts()) bottom = std::max(bottom, t.rect.bottom());
        // The last line closes "Factura generada por Tolvano POS"; the page ends 2 mm under it.
        EXPECT_TRUE(flowing(doc).endsWith(QStringLiteral("Factura generada por Tolvano POS")));
        EXPECT_NEAR(page.size.height(), bottom + pdf::mm(2), 0.5) << count;
        EXPECT_GT(page.size.height(), previous);
        previous = page.size.height();
    }
}

// It is the missing invoice that brings in the sample, not the empty list of items: the next test
// passes a sale with an empty list and must find none of these names.
TEST(BillingPreviewPdf, WithoutASaleTheSampleInvoiceIsLaidOut) {
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        // Joined with spaces, so a sample name that wraps in a narrow column is still found whole.
        const QString all = flowing(build(design(paper), std::nullopt, {}));
        for (const char* sample : {"Pan dulce", "Empanada de piña", "Quesillo", "Refresco natural", "000123"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(sample))) << sample;
        EXPECT_TRUE(all.contains(QStringLiteral("30/10/2025"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("17.41")));
        EXPECT_TRUE(all.contains(QStringLiteral("2.06")));
    }
}

// A real sale with no lines must never borrow the sample's products or its number 000123, or a
// customer could be handed a document with invented items.
TEST(BillingPreviewPdf, ASaleWithoutLinesSaysSoInGrey) {
    for (const char* paper : {"A4", "80mm", "44mm"}) {
        SCOPED_TRACE(paper);
        const PdfDocument doc = build(design(paper), sale(), {});
        const pdf::LaidText* none = doc.pages()[0].findText(QStringLiteral("Sin productos"));
        // Stops here when the text is missing, since the next line reads through the pointer.
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->style.color, QColor(0x61, 0x61, 0x61));
        EXPECT_FALSE(joined(doc).contains(QStringLiteral("Pan dulce")));
        EXPECT_FALSE(joined(doc).contains(QStringLiteral("000123")));
    }
}

TEST(BillingPreviewPdf, TheStoredLineTotalIsPrintedOnBothLayouts) {
    // 3 × 2.50 is 7.50, but the sale stored 7.00 for the line.
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        // The stored total differs from 3 × 2.50 on purpose. With matching numbers the test would
        // pass even if the layout worked the total out again.
        const PdfDocument doc = build(design(paper), sale(), {line("Cangreja", 3, 2.50, 7.00)});
        const QStringList row = lineOf(doc, QStringLiteral("Cangreja"));
        EXPECT_EQ(row, (QStringList{"Cangreja", "3", "2.50", "7.00"}));
    }
    // Without a stored total both fall back to quantity × price.
    for (const char* paper : {"A4", "80mm"}) {
        // Passing no total leaves the "total" key out of the line altogether, which is different
        // from a stored zero. lineOf sorts from left to right, so last() is the total column.
        const PdfDocument doc = build(design(paper), sale(), {line("Cangreja", 3, 2.50, std::nullopt)});
        EXPECT_EQ(lineOf(doc, QStringLiteral("Cangreja")).last(), QStringLiteral("7.50")) << paper;
    }
}

// Turning the switches off removes the quantity and unit price columns, the header, the subtotal
// and the tax, but a line keeps its name and total and the document keeps its TOTAL. Both layouts
// have to agree on this.
TEST(BillingPreviewPdf, EverySwitchOffLeavesProductTotalAndTheTotal) {
    const BillingPreviewModel off = allOff(design("80mm"));
    const PdfDocument roll = build(off, sale(), someLines(), {}, QStringLiteral("₡"));
    EXPECT_EQ(s(lineOf(roll, QStringLiteral("Pan baguette"))), s((QStringList{"Pan baguette", "₡1,700.00"})));
    const QString rollText = joined(roll);
    // None of the sold products has "Producto" in its name, so finding the word would mean that
    // the header row was printed.
    EXPECT_FALSE(rollText.contains(QStringLiteral("Producto")));
    EXPECT_FALSE(rollText.contains(QStringLiteral("Subtotal")));
    EXPECT_FALSE(rollText.contains(QStringLiteral("IVA")));
    EXPECT_EQ(s(lineOf(roll, QStringLiteral("TOTAL:"))), s((QStringList{"TOTAL:", "₡3,390.00"})));
    // The customer and cashier lines are always printed.
    EXPECT_TRUE(rollText.contains(QStringLiteral("Cliente: Ana Mora")));
    // allOff also clears showCustomer and showUser, so these two lines show that neither flag
    // hides anything on the roll.
    EXPECT_TRUE(rollText.contains(QStringLiteral("Cajero: maria")));

    // A copy with only the paper changed, so any difference from the roll comes from the layout
    // and not from the switches.
    BillingPreviewModel offA4 = off;
    offA4.paperSize = QStringLiteral("A4");
    const PdfDocument a4 = build(offA4, sale(), someLines(), {}, QStringLiteral("₡"));
    EXPECT_EQ(s(lineOf(a4, QStringLiteral("Pan baguette"))), s((QStringList{"Pan baguette", "₡1,700.00"})));
    const QString a4Text = joined(a4);
    EXPECT_FALSE(a4Text.contains(QStringLiteral("Importe")));
    EXPECT_FALSE(a4Text.contains(QStringLiteral("Subtotal")));
    EXPECT_FALSE(a4Text.contains(QStringLiteral("IVA")));
    // On A4 the label and the amount are one text, whereas the roll lays them as two texts on one
    // baseline. That is why the roll is read with lineOf and A4 with a search: joined() puts a
    // line break between texts, so this match needs them in one piece.
    EXPECT_TRUE(a4Text.contains(QStringLiteral("TOTAL A PAGAR: ₡3,390.00")));
}

TEST(BillingPreviewPdf, EverySwitchOnShowsHeadersColumnsAndTotals) {
    BillingPreviewModel on = design("80mm");
    // Only the headers are switched on by hand. The other columns and totals are expected from the
    // model's own defaults, so a changed default shows up here.
    on.showColumnHeaders = true;
    const PdfDocument roll = build(on, sale(), someLines());
    EXPECT_EQ(s(lineOf(roll, QStringLiteral("Producto"))), s((QStringList{"Producto", "Cant", "Precio", "Total"})));
    EXPECT_EQ(s(lineOf(roll, QStringLiteral("Subtotal:"))), s((QStringList{"Subtotal:", "3,000.00"})));
    EXPECT_EQ(s(lineOf(roll, QStringLiteral("IVA (13%):"))), s((QStringList{"IVA (13%):", "390.00"})));

    on.paperSize = QStringLiteral("A4");
    const PdfDocument a4 = build(on, sale(), someLines());
    // The two layouts word their headers differently: "Cant", "Precio" and "Total" on the roll
    // become "Cant.", "P. Unitario" and "Importe" on A4.
    EXPECT_EQ(s(lineOf(a4, QStringLiteral("Producto"))),
              s((QStringList{"Producto", "Cant.", "P. Unitario", "Importe"})));
    const QString a4Text = joined(a4);
    EXPECT_TRUE(a4Text.contains(QStringLiteral("Subtotal: 3,000.00")));
    EXPECT_TRUE(a4Text.contains(QStringLiteral("IVA (13%): 390.00")));
    EXPECT_TRUE(a4Text.contains(QStringLiteral("FACTURA DE VENTA")));
    EXPECT_TRUE(a4Text.contains(QStringLiteral("Factura N° 4821")));
    // The date is day first, 7 March. A4 is checked for the date alone, while the roll's line also
    // carries the time, as the test of the roll sizes shows.
    EXPECT_TRUE(a4Text.contains(QStringLiteral("Fecha: 07/03/2026")));
}

// Empty strings and unset optionals are both replaced by a standing text, so a half-filled design
// or sale still gives a complete document.
TEST(BillingPreviewPdf, FallbacksForNamesFooterAndPayments) {
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        BillingPreviewModel d = design(paper);
        d.businessName.clear();
        d.footerMessage.clear();
        InvoiceModel nameless = sale();
        nameless.customerName.reset();
        nameless.userName.reset();
        const PdfDocument doc = build(d, nameless, someLines());
        const QString all = joined(doc);
        // The placeholder for the business name is the one fallback here that depends on the
        // layout. It is also the first text on the page, before any title or number.
        const bool a4 = QString::fromUtf8(paper) == QLatin1String("A4");
        EXPECT_EQ(texts(doc).first(), a4 ? QStringLiteral("TU NEGOCIO S.A.") : QStringLiteral("TU NEGOCIO"));
        EXPECT_TRUE(all.contains(QStringLiteral("¡Gracias por su compra!")));
        EXPECT_TRUE(all.contains(QStringLiteral("Consumidor final")));
        EXPECT_TRUE(all.contains(QStringLiteral("Administrador")));
        // No payments: cash.
        EXPECT_TRUE(all.contains(QStringLiteral("Efectivo"))) << all.toStdString();

        // Several payments are joined with " + " in the order they were given. The flowing text is
        // searched because this line may wrap on the roll.
        const QString paid = flowing(build(design(paper), sale(), someLines(), payments({"Efectivo", "Tarjeta"})));
        EXPECT_TRUE(paid.contains(QStringLiteral("Efectivo + Tarjeta"))) << paid.toStdString();
    }
}

// Neither a stored zero nor a missing tax is worked out again from the subtotal. 13% of 3000 would
// print 390.00, yet both must print 0.00, and the row itself must stay.
TEST(BillingPreviewPdf, AStoredTaxOfZeroShowsTheZeroAmount) {
    InvoiceModel untaxed = sale();
    untaxed.tax = 0.0;
    InvoiceModel noTax = sale();
    noTax.tax.reset();
    for (const InvoiceModel& invoice : {untaxed, noTax}) {
        EXPECT_EQ(lineOf(build(design("80mm"), invoice, someLines()), QStringLiteral("IVA (13%):")),
                  (QStringList{"IVA (13%):", "0.00"}));
        EXPECT_TRUE(joined(build(design("A4"), invoice, someLines())).contains(QStringLiteral("IVA (13%): 0.00")));
    }
}

TEST(BillingPreviewPdf, ACreditSaleShowsWhatWasPaidAndWhatIsOwed) {
    InvoiceModel credit = sale();
    credit.isCredit = true;
    // Of the 3390 total 2390 is still owed, so 3390 − 2390 = 1000 was paid.
    credit.balance = 2390;
    for (const char* paper : {"80mm", "58mm", "44mm"}) {
        SCOPED_TRACE(paper);
        const PdfDocument doc = build(design(QString::fromLatin1(paper)), credit, someLines(),
                                      {{{"method", "Efectivo"}, {"amount", 1000}},
                                       {{"method", "Crédito / Cuenta por Cobrar"}, {"amount", 2390}}});
        EXPECT_EQ(lineOf(doc, QStringLiteral("Abono:")), (QStringList{"Abono:", "1,000.00"}));
        EXPECT_EQ(lineOf(doc, QStringLiteral("Saldo:")), (QStringList{"Saldo:", "2,390.00"}));
    }
    // No payments are passed here and the same 1,000.00 is expected, so the amount paid has to
    // come from the invoice's total and balance and can't depend on the payment list.
    const QString a4 = joined(build(design("A4"), credit, someLines()));
    EXPECT_TRUE(a4.contains(QStringLiteral("Abono: 1,000.00"))) << s(a4);
    EXPECT_TRUE(a4.contains(QStringLiteral("Saldo: 2,390.00"))) << s(a4);
    // A sale paid whole shows neither.
    const QString paid = joined(build(design("80mm"), sale(), someLines()));
    EXPECT_FALSE(paid.contains(QStringLiteral("Abono")) || paid.contains(QStringLiteral("Saldo"))) << s(paid);
}

// An empty alignment counts as centred. Both layouts are tried, since each has to apply the
// setting to its own business block.
TEST(BillingPreviewPdf, AlignmentPlacesTheBusinessBlock) {
    // The first element names std::pair so that the list has a type; the braced ones after it are
    // converted to it.
    for (const auto& [alignment, expected] : {std::pair{"left", pdf::TextAlign::left},
                                              {"right", pdf::TextAlign::right},
                                              {"center", pdf::TextAlign::center},
                                              {"", pdf::TextAlign::center}}) {
        for (const char* paper : {"A4", "58mm"}) {
            BillingPreviewModel d = design(paper);
            d.alignment = QString::fromUtf8(alignment);
            const PdfDocument doc = build(d, sale(), someLines());
            const pdf::LaidText* name = doc.pages()[0].findText(QStringLiteral("Panadería La Espiga"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->style.align, expected) << alignment << " " << paper;
        }
    }
}

TEST(BillingPreviewPdf, ALongA4SaleFlowsOverPagesWithItsHeaderAndTotalsLast) {
    BillingPreviewModel d = design("A4");
    d.showColumnHeaders = true;
    std::vector<ordered_json> items;
    // Numbered names make each line recognisable, both for counting them and for finding the last
    // one in the PDF.
    for (int i = 1; i <= 300; ++i)
        items.push_back(line(QStringLiteral("Producto %1").arg(i).toUtf8().constData(), 1, 100, 100));
    const PdfDocument doc = build(d, sale(), items);
    // Enough pages to have several between the first and the last, where a header could go missing
    // or the totals could appear too early.
    ASSERT_GT(doc.pageCount(), 5);
    // The lowest edge a text may reach: the A4 height less a 10 mm margin and a further 40. The
    // 0.01 allows for rounding in the sums.
    const double bottomLimit = pdf::kA4Height - pdf::mm(10) - 40 + 0.01;
    int found = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const pdf::LaidPage& page = doc.pages()[p];
        // The word belongs to the header row and to no product, so finding it on a page means that
        // the header was repeated there.
        EXPECT_NE(page.findText(QStringLiteral("Importe")), nullptr) << "header on page " << p + 1;
        for (const pdf::LaidText& t : page.texts()) {
            EXPECT_LE(t.rect.bottom(), bottomLimit) << t.text.toStdString() << " on page " << p + 1;
            // The space after the word matters: it counts "Producto 1" and leaves out the header
            // cell "Producto", which stands on every page.
            if (t.text.startsWith(QStringLiteral("Producto "))) ++found;
        }
        const bool last = p == doc.pageCount() - 1;
        // Comparing with last checks both directions at once: the total must be on the final page
        // and must be absent from all the others. The closing note below follows the same rule.
        EXPECT_EQ(page.findText(QStringLiteral("TOTAL A PAGAR: 3,390.00")) != nullptr, last) << p + 1;
        EXPECT_EQ(page.findText(QStringLiteral("¡GRACIAS POR SU COMPRA!")) != nullptr, last) << p + 1;
    }
    // Over all pages exactly 300, so no line was dropped or printed twice at a page break.
    EXPECT_EQ(found, 300);
    // The PDF has the same pages.
    const test_support::PdfReadBack back = test_support::readPdf(doc.toPdf());
    ASSERT_TRUE(back.loaded);
    EXPECT_EQ(back.pageCount, doc.pageCount());
    // The last product shares the final page with the totals, so they don't end up on a page
    // without any lines.
    EXPECT_TRUE(back.pageTexts.last().contains(QStringLiteral("Producto 300")));
}

// Everything follows from the base size: the heading is 3 points over it, the invoice number,
// totals and closing note 1 point, the customer and date equal to it. On 44 mm that gives 10, 8
// and 7.
TEST(BillingPreviewPdf, RollSizesFollowThePaper) {
    for (const auto& [paper, base, heading] :
         {std::tuple{"80mm", 9.0, 12.0}, {"58mm", 9.0, 12.0}, {"44mm", 7.0, 10.0}}) {
        BillingPreviewModel d = design(paper);
        // A note of the design's own, so the size is checked on a configured footer and not on the
        // standard one.
        d.footerMessage = QStringLiteral("¡Vuelva pronto a La Espiga!");
        const PdfDocument doc = build(d, sale(), someLines());
        const pdf::LaidPage& page = doc.pages()[0];
        EXPECT_EQ(page.findText(QStringLiteral("Panadería La Espiga"))->style.size, heading) << paper;
        EXPECT_EQ(page.findText(QStringLiteral("Cliente: Ana Mora"))->style.size, base) << paper;
        EXPECT_EQ(page.findText(QStringLiteral("Factura N° 4821"))->style.size, base + 1) << paper;
        EXPECT_EQ(page.findText(QStringLiteral("Fecha: 07/03/2026 14:05"))->style.size, base) << paper;
        // The totals and the closing note a point over the lines, each on one line.
        for (const char* closing : {"TOTAL:", "Subtotal:", "¡Vuelva pronto a La Espiga!"}) {
            // findText returns a single laid text, so a match on the whole note also shows that it
            // wasn't split over two lines.
            const pdf::LaidText* found = page.findText(QString::fromUtf8(closing));
            ASSERT_NE(found, nullptr) << paper << " " << closing;
            EXPECT_EQ(found->style.size, base + 1) << paper << " " << closing;
        }
    }
    // A seven-figure total keeps its line on the narrowest roll.
    InvoiceModel large = sale();
    // Only the total changes and no longer equals subtotal plus tax, so the printed figure has to
    // be the stored one.
    large.total = 1234567.89;
    const PdfDocument doc = build(design("44mm"), large, someLines());
    EXPECT_EQ(lineOf(doc, QStringLiteral("TOTAL:")), (QStringList{"TOTAL:", "1,234,567.89"}));
}
