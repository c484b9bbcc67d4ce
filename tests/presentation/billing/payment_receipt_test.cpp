// The credit payment receipt: its two copies, page sizes and texts, and the
// printer it goes to.

#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_pdf.h"

#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/pdf_read_back.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QWidget>

using pdf::PdfDocument;

namespace {

// An afternoon time, so that the 12-hour clock shows: 16:40 must print as 04:40 p. m.
const QDateTime kPaidAt(QDate(2026, 1, 12), QTime(16, 40));

// The default "Ninguna" is one of the names that mean no printer, which suits the tests that only
// lay the document out. The printing tests pass a name of their own.
BillingPreviewModel receiptDesign(const QString& paper, const QString& printer = QStringLiteral("Ninguna")) {
    BillingPreviewModel d;
    d.paperSize = paper;
    d.printerName = printer;
    d.businessName = QStringLiteral("Panadería La Espiga");
    d.phone = QStringLiteral("2222-3333");
    return d;
}

// The amounts go in as remaining, paid and previous: 10000 − 2500 = 7500. The printed order is the
// reverse, starting with the previous balance, so swapped arguments show up in the expected texts.
PdfDocument receipt(const BillingPreviewModel& d) {
    return buildPaymentReceiptPdf(QStringLiteral("₡"), QStringLiteral("Ana Mora"), 812, QStringLiteral("Tarjeta"), d,
                                  7500, 2500, 10000, kPaidAt);
}

// Reads one page at a time, because the two copies are compared with each other.
QStringList pageTexts(const pdf::LaidPage& page) {
    QStringList out;
    for (const pdf::LaidText& t : page.texts()) out << t.text;
    return out;
}

}  // namespace

TEST(PaymentReceiptPdf, TwoCopiesInOrderWithThePaymentsDate) {
    const PdfDocument doc = receipt(receiptDesign("80mm"));
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList local = pageTexts(doc.pages()[0]);
    const QStringList client = pageTexts(doc.pages()[1]);
    EXPECT_EQ(local.first(), QStringLiteral("*** COPIA LOCAL ***"));
    EXPECT_EQ(client.first(), QStringLiteral("*** COPIA CLIENTE ***"));
    // Apart from the label the copies are the same.
    EXPECT_EQ(local.mid(1), client.mid(1));
    // The complete list in layout order. Labels and amounts are separate texts here, and the day
    // period contains a no-break space, so an ordinary space in its place would fail.
    const QStringList expected{
        "*** COPIA LOCAL ***",
        "Panadería La Espiga",
        "Tel: 2222-3333",
        "COMPROBANTE DE ABONO",
        "Factura N° 812",
        QStringLiteral("Fecha: 12/01/2026 04:40 ") + QStringLiteral("p.\u00a0m."),
        "Cliente: Ana Mora",
        "Saldo Anterior:",
        "₡10,000.00",
        "Monto Abonado:",
        "₡2,500.00",
        "Método de Pago:",
        "Tarjeta",
        "Saldo Restante:",
        "₡7,500.00",
        "Firma Encargado",
        "Firma Cliente",
        "Gracias por su pago",
        "Generado por Tolvano POS",
    };
    // Joined into one string, so a failure shows both sequences in full.
    EXPECT_EQ(local.join(u'|').toStdString(), expected.join(u'|').toStdString());
    const pdf::LaidText* paid = doc.pages()[0].findText(QStringLiteral("₡2,500.00"));
    ASSERT_NE(paid, nullptr);
    // Of the two amounts checked, the one paid is in bold and the previous balance is not.
    EXPECT_TRUE(paid->style.bold);
    EXPECT_FALSE(doc.pages()[0].findText(QStringLiteral("₡10,000.00"))->style.bold);

    const test_support::PdfReadBack back = test_support::readPdf(doc.toPdf());
    ASSERT_TRUE(back.loaded);
    ASSERT_EQ(back.pageCount, 2);
    EXPECT_TRUE(back.pageTexts[0].contains(QStringLiteral("COPIA LOCAL")));
    EXPECT_TRUE(back.pageTexts[1].contains(QStringLiteral("COPIA CLIENTE")));
}

// Only the exact names "58mm" and "80mm" give a roll. Anything else, 44mm included, falls back to
// A4, unlike the invoice, where an unknown name gets the 80 mm roll.
TEST(PaymentReceiptPdf, PageWidthByPaperSize) {
    struct Case {
        const char* paper;
        double width;  // whole points, as the writer stores them
    };
    for (const Case& c : {Case{"58mm", 162}, Case{"80mm", 227}, Case{"A4", 595}, Case{"44mm", 595}, Case{" 58mm", 595},
                          Case{"80MM", 595}, Case{"", 595}}) {
        SCOPED_TRACE(c.paper);
        const PdfDocument doc = receipt(receiptDesign(QString::fromUtf8(c.paper)));
        const test_support::PdfReadBack back = test_support::readPdf(doc.toPdf());
        ASSERT_TRUE(back.loaded);
        ASSERT_EQ(back.pageCount, 2);
        for (const QSizeF& size : back.pageSizes) EXPECT_NEAR(size.width(), c.width, 0.6);
        // Height is fixed only on A4, at 842 points. The rolls are checked by width alone.
        if (c.width == 595) {
            EXPECT_NEAR(back.pageSizes[0].height(), 842, 0.6);
        }
    }
    // 161.57 points is 57 mm, not 58, so this receipt is slightly narrower than the invoice's 58
    // mm page at 164.
    EXPECT_NEAR(paymentReceiptPageWidth(QStringLiteral("58mm")), 161.57, 0.01);
}

TEST(PaymentReceiptPdf, WithoutNameOrPhone) {
    BillingPreviewModel d = receiptDesign("58mm");
    d.businessName.clear();
    d.phone.clear();
    const PdfDocument doc = receipt(d);
    for (const pdf::LaidPage& page : doc.pages()) {
        const QStringList texts = pageTexts(page);
        // The copy label comes first, so the business name, or its placeholder, is at index 1.
        EXPECT_EQ(texts[1], QStringLiteral("TU NEGOCIO"));
        // A missing phone removes the whole line; an empty "Tel:" must not remain.
        EXPECT_TRUE(texts.filter(QStringLiteral("Tel:")).isEmpty()) << texts.join('|').toStdString();
    }
}

namespace {

// Gives the helper all it looks up while running: a scope, the printing plugin reached through the
// registry, and a shown window with a toast for the messages.
struct PrintFixture {
    PrintFixture() {
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        AppScope::set(&context);
        window.resize(900, 600);
        window.show();
    }
    // The scope is cleared before the members are destroyed, so it never points at a dead context.
    ~PrintFixture() { AppScope::set(nullptr); }

    // The amounts describe a debt settled in full: 2500 was owed, 2500 is paid and 0 remains.
    void print(const QString& printer) {
        test_support::drive(PaymentPrinterHelper::printPayment(&window, QStringLiteral("₡"), QStringLiteral("Ana"), 812,
                                                               QStringLiteral("Efectivo"),
                                                               receiptDesign("80mm", printer), 0, 2500, 2500, kPaidAt),
                            timers);
    }

    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Brother HL", "PelmaroPDF"});
    platform::PluginRegistry registry;
    AppContext context;
    ManualTimers timers;
    QWidget window;
    // Declared after window and timers because its initialiser uses both, and members are
    // initialised in the order of their declaration.
    Toast* toast = new Toast(&window, timers);
};

}  // namespace

// Names are compared after trimming and without regard to case, so "  SUNMI " and " Ninguna" count
// as no printer, just like the empty name.
TEST(PaymentPrinterHelper, NoPrinterNamesWarnAndPrintNothing) {
    for (const char* name : {"  SUNMI ", "Sunmi", "ninguna", " Ninguna", "NINGUNA", ""}) {
        SCOPED_TRACE(name);
        // A new fixture for each name, so the call count and the toast can't carry over from the
        // one before.
        PrintFixture f;
        f.print(QString::fromUtf8(name));
        // Not one call may reach the printing plugin; the warning is the only result the user
        // sees.
        EXPECT_EQ(f.printing->calls(), 0);
        EXPECT_EQ(f.toast->text(), noPrinterMessage(PrinterSetting::invoices));
    }
}

TEST(PaymentPrinterHelper, ANamedPrinterGetsBothCopies) {
    PrintFixture f;
    f.print(QStringLiteral("PelmaroPDF"));
    const auto sent = f.printing->sent();
    // Both copies travel as one job with two pages, not as two jobs.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].printer, QStringLiteral("PelmaroPDF"));
    EXPECT_EQ(test_support::readPdf(sent[0].bytes).pageCount, 2);
    EXPECT_EQ(f.toast->text(), QStringLiteral("Documento enviado correctamente a la impresora 🖨️"));
}
