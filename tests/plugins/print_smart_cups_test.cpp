// printSmart on the private CUPS server that the test script starts, with the
// PDF queue whose output the tests read back.

#include "core/manual_timers.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QWidget>

namespace {

// The real service, with one more queue in its list that the server does not
// have: a printer removed between choosing and printing.
class WithVanishedPrinter final : public platform::Printing {
public:
    explicit WithVanishedPrinter(std::shared_ptr<platform::Printing> real) : _real(std::move(real)) {}
    // Adding the name to the list gets it past the check for a known printer, so the failure comes
    // later, from the server.
    std::vector<platform::PrinterInfo> listPrinters() override {
        auto printers = _real->listPrinters();
        platform::PrinterInfo vanished;
        vanished.name = QStringLiteral("PelmaroRetirada");
        printers.push_back(vanished);
        return printers;
    }
    platform::PrintResult printPdf(const QString& printer, const QString& path, const QString& job,
                                   const QSizeF& page) override {
        // Passed on unchanged, so the refusal of the missing queue is the real server's own
        // answer.
        return _real->printPdf(printer, path, job, page);
    }

private:
    std::shared_ptr<platform::Printing> _real;
};

// Calls printSmart directly, without a context or registry: the printing service goes in through
// the options, and the toast on `window` shows what the user would be told.
class PrintSmartOnCups : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        queue = cups.queue.name;
        window.resize(900, 600);
        window.show();
    }

    // Runs one print to its end and returns its result. Without a `printing` argument the
    // fixture's CUPS service is used; a test passes its own to change what the list of printers
    // says.
    PrintSmartResult print(const pdf::PdfDocument& document, const QString& name,
                           std::shared_ptr<platform::Printing> printing = nullptr) {
        PrintSmartOptions options;
        options.context = &window;
        options.printerName = name;
        // Needed by the tests below, which compare the message on the toast with the result.
        options.showSnackbars = true;
        options.printing = printing ? printing : cups.printing;
        return test_support::drive(printSmart(document, options), timers, std::chrono::seconds(60));
    }

    QString queue;
    test_support::CupsPrinting cups;
    ManualTimers timers;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

// A small document built in memory, with a title and one table row, so that these tests depend on
// no stored data.
pdf::PdfDocument closingReport() {
    using namespace pdf;
    return PdfDocument::a4({
        text(QStringLiteral("CIERRE DE CAJA"), TextStyle{}.sized(18).inBold()),
        space(12),
        table({.columnWidths = {3, 1.5}, .cellPadding = Insets::all(8), .lineWidth = 0.5, .lineColor = Qt::gray},
              {{{text(QStringLiteral("Total Esperado")),
                 text(QStringLiteral("150,000.00"), TextStyle{}.aligned(TextAlign::right))}}}),
    });
}

}  // namespace

TEST_F(PrintSmartOnCups, TheDocumentReachesTheQueueAndReadsBack) {
    const PrintSmartResult result = print(closingReport(), queue);
    ASSERT_EQ(result.outcome, PrintOutcome::sent) << result.error.toStdString();
    // A job number above zero comes only with a job the server accepted; the failing cases below
    // expect 0.
    EXPECT_GT(result.jobId, 0);
    EXPECT_EQ(toast->text(), QStringLiteral("Documento enviado correctamente a la impresora 🖨️"));

    const test_support::PrintedDocument printed = cups.job(result.jobId);
    ASSERT_FALSE(printed.path.isEmpty()) << "cups-pdf wrote nothing for job " << result.jobId;
    ASSERT_TRUE(printed.pdf.loaded) << printed.pdf.error.toStdString();
    EXPECT_EQ(printed.pages(), 1);
    const QString& text = printed.text;
    EXPECT_TRUE(text.contains(QStringLiteral("CIERRE DE CAJA"))) << text.toStdString();
    // The label and the amount sit in separate columns, so the extracted text has a run of blanks
    // between them whose length depends on the layout.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total Esperado +150,000.00")))) << text.toStdString();
}

TEST_F(PrintSmartOnCups, OnlyTheExactNamePrints) {
    // Near misses of the real name: other case, a blank before or after, and a different name. The
    // queue's name has to mix capitals and small letters, or one of the first two would be the
    // name itself.
    for (const QString& name : {queue.toLower(), queue.toUpper(), u' ' + queue, queue + u' ', QStringLiteral("Caja")}) {
        SCOPED_TRACE(name.toStdString());
        const PrintSmartResult result = print(closingReport(), name);
        EXPECT_EQ(result.outcome, PrintOutcome::printerNotFound);
        EXPECT_EQ(result.jobId, 0);
        // The message quotes the name exactly as given, stray blanks included, which lets a user
        // see why it did not match.
        EXPECT_EQ(
            toast->text(),
            QStringLiteral("No se encontró la impresora \"%1\". Revise la configuración de impresión.").arg(name));
    }
}

// The name is on the list but the server has no such queue, so the outcome is `failed` and not
// `printerNotFound`, and the toast must carry the same error text as the result.
TEST_F(PrintSmartOnCups, AJobTheServerRefusesIsNoSuccess) {
    const PrintSmartResult result =
        print(closingReport(), QStringLiteral("PelmaroRetirada"), std::make_shared<WithVanishedPrinter>(cups.printing));
    EXPECT_EQ(result.outcome, PrintOutcome::failed);
    EXPECT_EQ(result.jobId, 0);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_EQ(toast->text(), QStringLiteral("Error al imprimir: ") + result.error);
}
