// The printing plugin against the private CUPS server that the test script
// starts (CUPS_SERVER and PELMARO_TEST_PRINTER point at it).

#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "support/cups_printing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Checks the printing plugin from two sides: the queue name held by the CUPS helper has to turn up
// in the plugin's own printer list, and a print request for a missing file has to come back as a
// failed result that carries an error text.
TEST(PrintingPlugin, ListsThePdfQueueOfTheTestServer) {
    test_support::CupsPrinting cups;
    REQUIRE_CUPS_PRINTING(cups);
    const QString queue = cups.queue.name;
    auto printing = cups.printing;
    ASSERT_TRUE(printing);
    const auto printers = printing->listPrinters();
    const auto found =
        std::find_if(printers.begin(), printers.end(), [&](const platform::PrinterInfo& p) { return p.name == queue; });
    ASSERT_NE(found, printers.end());
    EXPECT_TRUE(found->isAvailable);
}

TEST(PrintingPlugin, RefusesADocumentThatDoesNotExist) {
    test_support::CupsPrinting cups;
    cups.registerPlugin();
    auto printing = cups.printing;
    QTemporaryDir dir;
    // The temporary directory is new and nothing writes no.pdf into it, so the path is sure to be
    // missing.
    const platform::PrintResult result = printing->printPdf(
        QStringLiteral("Cualquiera"), dir.filePath(QStringLiteral("no.pdf")), QStringLiteral("x"), {});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}
