// Where a cash report goes: the device template, or the closing PDF through
// printSmart, decided by the printer name and how the device answers.

#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"
#include "support/pdf_read_back.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Everything one print needs, built anew for each case so that device operations, sent documents
// and the toast start empty.
struct RoutingFixture {
    RoutingFixture() {
        window.resize(900, 600);
        window.show();
    }
    ClosingPrintOutcome print(const QString& printerName, ClosingReportData data = report(), bool withDevice = true) {
        ClosingPreviewModel settings;
        settings.printerName = printerName;
        settings.paperSize = QStringLiteral("80mm");
        // The report carries no business name, so finding this one in the PDF shows that the
        // settings reached the document.
        settings.businessName = QStringLiteral("La Espiga");
        PrintOutputs outputs;
        // A null device stands for a till without the built-in printer.
        outputs.device = withDevice ? &service : nullptr;
        outputs.printing = printing;
        // The task waits on manual timers, so drive has to move them along until the outcome is
        // there.
        return test_support::drive(ClosingPrinterHelper::printClosing(&window, data, settings, outputs), timers);
    }
    static ClosingReportData report() {
        return ordered_json::parse(R"({"closingNumber": "42", "date": "15/12/2026", "openingAmount": "100.00",
            "paymentMethods": [{"name": "Efectivo", "expected": "500.00", "amount": "500.00"}]})");
    }

    // The declaration order matters: the timers take the clock, the service takes the device,
    // timers and clock, and the toast takes the window and timers. Each must be built before its
    // user.
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(18, 0))};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    SunmiPrinterService service{device, timers, clock, [](const QString&) {}};
    // The lower case "sunmi" is listed as an installed printer on purpose, to tell it apart from
    // the device name "Sunmi".
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Caja", "sunmi"});
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

// One text serves an empty name, "Ninguna" and a device that is absent or fails.
const QString kSelectPrinter = noPrinterMessage(PrinterSetting::cash);

}  // namespace

TEST(ClosingPrinterHelper, ChoosesTheDeviceOrThePdf) {
    struct Case {
        const char* name;
        QString printer;
        // Runs before printing, to set at which operation the device fails.
        std::function<void(RecordingDevicePrinter&)> arrange;
        bool withDevice;
        bool onDevice;
        QString sentTo;  // empty: nothing reached the printing service
        QString message;
        bool deviceCut;  // the device ticket came out whole
    };
    const auto none = [](RecordingDevicePrinter&) {};
    // A failing device does not hand the report to some other printer: sentTo stays empty and the
    // user is told to choose one.
    const std::vector<Case> cases = {
        {"Sunmi answering", "Sunmi", none, true, true, "", "", true},
        // Every bind and initialise fails: initPrinter answers false.
        {"Sunmi not answering", "Sunmi", [](RecordingDevicePrinter& d) { d.failFrom(1); }, true, false, "",
         kSelectPrinter, false},
        // bind, initialise, then the template's own initialise and heading; the address line fails.
        {"Sunmi failing in the middle", "Sunmi", [](RecordingDevicePrinter& d) { d.failAt(5); }, true, false, "",
         kSelectPrinter, false},
        {"Sunmi on a till without the device", "Sunmi", none, false, false, "", kSelectPrinter, false},
        {"sunmi in lower case is a system printer", "sunmi", none, true, false, "sunmi",
         "Documento enviado correctamente a la impresora 🖨️", false},
        {"Ninguna", "Ninguna", none, true, false, "", kSelectPrinter, false},
        {"no name", "", none, true, false, "", kSelectPrinter, false},
        {"a system printer", "Caja", none, true, false, "Caja",
         "Documento enviado correctamente a la impresora 🖨️", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingFixture f;
        c.arrange(f.device);
        const ClosingPrintOutcome outcome = f.print(c.printer, RoutingFixture::report(), c.withDevice);
        EXPECT_EQ(outcome.onDevice, c.onDevice);
        // The PDF result is present even when nothing was sent, because that route was taken and
        // ended in the message.
        EXPECT_EQ(outcome.pdf.has_value(), !c.onDevice);
        const auto sent = f.printing->sent();
        ASSERT_EQ(sent.size(), c.sentTo.isEmpty() ? 0u : 1u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].printer, c.sentTo);
            const auto read = test_support::readPdf(sent[0].bytes);
            ASSERT_TRUE(read.loaded) << read.error.toStdString();
            EXPECT_TRUE(read.pageTexts.join('\n').contains(QStringLiteral("La Espiga")));
        }
        // A hidden toast counts as no message, which is what a ticket printed on the device must
        // give.
        EXPECT_EQ(f.toast->isVisible() ? f.toast->text() : QString(), c.message);
        EXPECT_EQ(f.device.operations().contains("cut"), c.deviceCut);
        // The comparison is case sensitive, so "sunmi" is checked here too: a system printer must
        // leave the device without a single operation.
        if (!c.printer.startsWith(QLatin1String("Sunmi"))) {
            EXPECT_EQ(f.device.count(), 0);
        }
    }
}

TEST(ClosingPrinterHelper, APdfThatCannotBeBuiltIsToldInRed) {
    RoutingFixture f;
    ClosingReportData data = RoutingFixture::report();
    // A string where a list is due makes building the PDF fail. The printer "Caja" is a valid one,
    // so the error can only come from the data, and it must name the field.
    data["movementsList"] = "ninguno";
    const ClosingPrintOutcome outcome = f.print(QStringLiteral("Caja"), data);
    EXPECT_FALSE(outcome.pdf.has_value());
    EXPECT_TRUE(f.printing->sent().empty());
    EXPECT_EQ(f.toast->text(),
              QStringLiteral("Error al imprimir cierre: El dato «movementsList» del cierre debe ser una lista."));
    EXPECT_EQ(f.toast->kind(), ToastKind::error);
}
