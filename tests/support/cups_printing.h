#pragma once
// The printing plugin, registered as the program registers it, printing on
// the private CUPS server's PDF queue (support/test_print_queue.h). Only the
// programs that link the plugin include this.
//
//   void SetUp() override {
//       REQUIRE_CUPS_PRINTING(cups);
//       usePluginRegistry(context, &cups.registry);
//   }
//   test_support::CupsPrinting cups;

#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "support/test_print_queue.h"

#include <memory>

extern "C" void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace test_support {

struct CupsPrinting {
    TestPrintQueue queue;
    platform::PluginRegistry registry;
    std::shared_ptr<platform::Printing> printing;  // the plugin's service, once registered

    // Into its own registry, or into a fixture's that holds other services.
    void registerPlugin() { registerPlugin(registry); }
    void registerPlugin(platform::PluginRegistry& into) {
        platform::PluginRegistrar registrar{"PrintingPlugin", &into};
        PrintingPluginRegisterWithRegistrar(&registrar);
        printing = into.get<platform::Printing>();
    }
    // Job `jobId` read back once the queue has written it.
    PrintedDocument job(int jobId) const { return printedJob(queue, jobId); }
    // Its text as `pdftotext -layout` lays it out; "<no output>" when no file came.
    QString jobText(int jobId) const {
        const PrintedDocument printed = job(jobId);
        return printed.path.isEmpty() ? QStringLiteral("<no output>") : printed.text;
    }
};

}  // namespace test_support

// Reaches the queue and registers the plugin, or ends the test as
// REQUIRE_TEST_PRINT_QUEUE does; after `target` a registry to register into.
#define REQUIRE_CUPS_PRINTING(target, ...)        \
    do {                                          \
        REQUIRE_TEST_PRINT_QUEUE((target).queue); \
        (target).registerPlugin(__VA_ARGS__);     \
    } while (false)
