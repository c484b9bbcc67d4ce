// The printing plugin against the private CUPS server that the test script
// starts (CUPS_SERVER and PELMARO_TEST_PRINTER point at it).

#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "support/test_print_queue.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

extern "C" void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {
std::shared_ptr<platform::Printing> registeredPrinting(platform::PluginRegistry& registry) {
    platform::PluginRegistrar registrar{"PrintingPlugin", &registry};
    PrintingPluginRegisterWithRegistrar(&registrar);
    return registry.get<platform::Printing>();
}
}  // namespace

TEST(PrintingPlugin, ListsThePdfQueueOfTheTestServer) {
    test_support::TestPrintQueue reached;
    REQUIRE_TEST_PRINT_QUEUE(reached);
    const QString queue = reached.name;
    platform::PluginRegistry registry;
    auto printing = registeredPrinting(registry);
    ASSERT_TRUE(printing);
    const auto printers = printing->listPrinters();
    const auto found =
        std::find_if(printers.begin(), printers.end(), [&](const platform::PrinterInfo& p) { return p.name == queue; });
    ASSERT_NE(found, printers.end());
    EXPECT_TRUE(found->isAvailable);
}

TEST(PrintingPlugin, RefusesADocumentThatDoesNotExist) {
    platform::PluginRegistry registry;
    auto printing = registeredPrinting(registry);
    QTemporaryDir dir;
    const platform::PrintResult result = printing->printPdf(
        QStringLiteral("Cualquiera"), dir.filePath(QStringLiteral("no.pdf")), QStringLiteral("x"), {});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}
