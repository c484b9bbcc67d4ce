// Building and serialising sale invoices: the 10-line roll ticket of a
// typical sale, and 30 and 300 lines on the roll and on A4, whose time per
// line shows whether the layout stays linear.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_preview_pdf.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_pdf.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

// Times the building of PDF documents together with their serialisation to bytes. The invoice
// benchmarks share one path: the registered line count and a paper size go to a common runner,
// which prepares the sale and the design once, then builds and serialises in the timed loop. The
// receipt benchmark reuses only the design and has its own loop. The program's entry point must
// create the Qt application before any benchmark runs.
BillingDocumentInput saleWith(int lines) {
    BillingDocumentInput input;
    input.currencySymbol = QStringLiteral("$");
    InvoiceModel invoice;
    invoice.id = 48213;
    invoice.date = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
    invoice.customerName = QStringLiteral("Ana Mora");
    invoice.userName = QStringLiteral("maria");
    for (int i = 0; i < lines; ++i) {
        // Prices run from 350 to 1325 and repeat after 40 lines, quantities cycle from 1 to 4: at
        // i = 5 the price is 475, the quantity 2 and the total 950.
        const double price = 350 + 25 * (i % 40);
        input.items.push_back({{"name", QStringLiteral("Producto de panadería %1").arg(i + 1).toStdString()},
                               {"quantity", 1 + i % 4},
                               {"price", price},
                               {"total", price * (1 + i % 4)}});
        invoice.subtotal += price * (1 + i % 4);
    }
    invoice.tax = invoice.subtotal * 0.13;
    invoice.total = invoice.subtotal + *invoice.tax;
    // The invoice is copied here, so its subtotal, tax and total must be final by now.
    input.invoice = invoice;
    input.payments = {{{"method", "Efectivo"}, {"amount", invoice.total}}};
    return input;
}

BillingPreviewModel designFor(const char* paper) {
    BillingPreviewModel design;
    design.paperSize = QString::fromUtf8(paper);
    design.businessName = QStringLiteral("Panadería La Espiga");
    design.phone = QStringLiteral("2222-3333");
    design.address = QStringLiteral("San José, Costa Rica");
    design.showColumnHeaders = true;
    return design;
}

// The per-line counter is an inverted rate: 300 lines at 6 ms an iteration give 50,000 lines a
// second, shown as 20 µs a line.
void buildAndSerialise(benchmark::State& state, const char* paper) {
    const int lines = int(state.range(0));
    const BillingDocumentInput input = saleWith(lines);
    const BillingPreviewModel design = designFor(paper);
    int pages = 0;
    for (auto _ : state) {
        const pdf::PdfDocument document = buildBillingPreviewPdf(design, input);
        pages = document.pageCount();
        // Serialising is part of the measured time; the sink keeps the unused bytes from being
        // optimised away.
        benchmark::DoNotOptimize(document.toPdf());
    }
    state.counters["pages"] = pages;
    // Time per line: the iteration's time divided by its lines.
    state.counters["per_line"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_RollInvoice(benchmark::State& state) { buildAndSerialise(state, "80mm"); }
BENCHMARK(BM_RollInvoice)->Arg(10)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

static void BM_A4Invoice(benchmark::State& state) { buildAndSerialise(state, "A4"); }
BENCHMARK(BM_A4Invoice)->Arg(10)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// The design and the printed date are fixed, so every iteration builds from the same input.
static void BM_PaymentReceipt(benchmark::State& state) {
    BillingPreviewModel design = designFor("80mm");
    for (auto _ : state) {
        const pdf::PdfDocument document =
            buildPaymentReceiptPdf(QStringLiteral("$"), QStringLiteral("Ana Mora"), 812, QStringLiteral("Efectivo"),
                                   design, 7500, 2500, 10000, QDateTime(QDate(2026, 1, 12), QTime(16, 40)));
        benchmark::DoNotOptimize(document.toPdf());
    }
}
BENCHMARK(BM_PaymentReceipt)->Unit(benchmark::kMillisecond);

// The PDF writer measures text with the application's fonts.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application is constructed, so this must come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistyped option and ends
    // the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
