/*
 * Checks how the system printer list is read through the plugin registry: the provider asks the
 * printing service for its printers, cleans the names and keeps the result for the life of the
 * context. A fake service supplies the names, counts how often it is asked and can be told to
 * throw. Without a registry, a service or a working listing, the result is an empty list.
 */
#include "platform/printing.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct FakePrinting final : platform::Printing {
    std::vector<QString> names;
    bool fails = false;
    int listings = 0;
    std::vector<platform::PrinterInfo> listPrinters() override {
        ++listings;
        // The listing is counted before the throw, so failed attempts show up in the count too.
        if (fails) throw std::runtime_error("cupsd no responde");
        std::vector<platform::PrinterInfo> printers;
        for (const QString& name : names) {
            platform::PrinterInfo printer;
            printer.name = name;
            printers.push_back(printer);
        }
        return printers;
    }
    platform::PrintResult printPdf(const QString&, const QString&, const QString&, const QSizeF&) override {
        return {};
    }
};

}  // namespace

TEST(SystemPrintersProvider, ListsTheCleanedNamesOnceForTheRun) {
    auto printing = std::make_shared<FakePrinting>();
    // Trimming leaves two empty names, which are dropped, and EPSON-TM20 twice, which is kept
    // once. "Brother" and "brother" both stay because case matters, and the order is by character
    // code: capitals, then small letters, then Ñ.
    printing->names = {" EPSON-TM20 ", "Brother", "", "EPSON-TM20", "  ", "brother", "Ñandú"};
    platform::PluginRegistry registry;
    registry.provide<platform::Printing>(printing);
    AppContext context;
    usePluginRegistry(context, &registry);

    EXPECT_EQ(context.read(systemPrintersProvider), (QStringList{"Brother", "EPSON-TM20", "brother", "Ñandú"}));
    // Installed while running: seen after a restart only.
    printing->names.push_back("Nueva");
    // Still four names and one listing: the second read comes from the kept value and does not ask
    // the service again.
    EXPECT_EQ(context.read(systemPrintersProvider).size(), 4);
    EXPECT_EQ(printing->listings, 1);
}

// Three separate contexts are used because a context keeps its first result; reusing one would
// only repeat the earlier empty list.
TEST(SystemPrintersProvider, IsEmptyWithoutAWorkingPrintingService) {
    AppContext withoutRegistry;
    EXPECT_TRUE(withoutRegistry.read(systemPrintersProvider).isEmpty());

    platform::PluginRegistry empty;
    AppContext withoutPrinting;
    usePluginRegistry(withoutPrinting, &empty);
    EXPECT_TRUE(withoutPrinting.read(systemPrintersProvider).isEmpty());

    auto printing = std::make_shared<FakePrinting>();
    printing->names = {"EPSON"};
    // The fake has a name to offer, so an empty result can come only from the exception being
    // caught.
    printing->fails = true;
    platform::PluginRegistry registry;
    registry.provide<platform::Printing>(printing);
    AppContext failing;
    usePluginRegistry(failing, &registry);
    EXPECT_TRUE(failing.read(systemPrintersProvider).isEmpty());
}
