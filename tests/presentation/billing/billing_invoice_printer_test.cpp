// Where an invoice goes: the device printer, the PDF through printSmart, the
// second attempt and the messages, on manual time with recording fakes.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_invoice_printer.h"

#include "billing_test_support.h"
#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/overlays/toast.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace billing_test;
using namespace std::chrono_literals;

namespace {

// Wires the printer to fakes that share one manual clock, so waits and retries pass without real
// time. A new fixture starts with an empty log, no sent jobs and no message.
struct RoutingFixture {
    RoutingFixture() {
        window.resize(900, 600);
        window.show();
    }

    // Prints one small sale, a line of 2 at 850 making 1700, and runs the timers for up to 60
    // seconds of manual time. The start is noted just before the job, so elapsedMs() covers the
    // print alone. Without a context the message belongs to the fixture's window.
    void print(const QString& printerName, const QWidget* context = nullptr) {
        InvoicePrintJob job;
        job.context = context ? context : &window;
        job.currencySymbol = QStringLiteral("₡");
        job.invoice = sale();
        job.items = {line("Pan baguette", 2, 850, 1700)};
        job.payments = payments({"Efectivo"});
        job.design = design("80mm");
        job.settings.printerName = printerName;
        started = clock.now();
        test_support::drive(printer.printInvoice(job), timers, 60s);
    }
    qint64 elapsedMs() const { return started.msecsTo(clock.now()); }
    bool deviceUsed() const { return device.count() > 0; }
    // A hidden toast counts as no message, so an empty string also covers one that was never
    // shown.
    QString message() const { return toast->isVisible() ? toast->text() : QString(); }

    // Members are built in the order they are declared, and later ones hold references to earlier
    // ones: timers to the clock, the service to the device and timers, the printer to the service.
    // Keep that order when adding members.
    ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 0))};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    QStringList log;
    SunmiPrinterService service{device, timers, clock, [this](const QString& line) { log << line; }};
    // The system knows these two printers. "Sunmi" is not among them, since the device is reached
    // through its own service.
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Brother HL", "PelmaroPDF"});
    BillingInvoicePrinter printer{service, timers, clock, printing, [this](const QString& line) { log << line; }};
    QWidget window;
    // The window is the toast's parent and deletes it, so no other owner is needed.
    Toast* toast = new Toast(&window, timers);
    QDateTime started;
};

// These must match the printer's log lines character for character, because the tests look for
// whole lines.
const QString kTrying = QStringLiteral("🚀 [Print] Intentando impresión nativa Sunmi...");
const QString kDeviceDone = QStringLiteral("✅ [Print] Impresión Sunmi exitosa. El ticket ya salió.");
const QString kNoDevice = QStringLiteral("⚠️ [Print] Hardware Sunmi no detectado. Pasando a Plan B (PDF).");
const QString kRetry = QStringLiteral("🔄 [Print] Reintentando impresión PDF (Intento #2)...");

}  // namespace

// Each row follows one printer name to its end. "Sunmi" goes to the device, and a device failure
// is reported without sending a PDF job. Any other name is looked up among the system's printers,
// except "Ninguna", which ends quietly with no job and no message.
TEST(BillingInvoicePrinter, RoutesByThePrinterName) {
    struct Case {
        const char* name;
        QString printer;
        std::function<void(RoutingFixture&)> arrange;
        bool device;          // a device attempt was made
        bool ticketCut;       // the device ticket came out
        QStringList sentTo;   // the PDF jobs' printers
        QString message;      // what the screen shows at the end
        QStringList logHas;   // lines the log must hold
        // A lower bound, not an exact time: the 1500 for an unknown name shows that the job waited
        // before its second attempt.
        qint64 minElapsedMs;  // manual time the job took at least
    };
    const QString notFound = QStringLiteral("Error impresión: No se encontró la impresora \"%1\".");
    const std::vector<Case> cases = {
        {"device answers", "Sunmi", {}, true, true, {}, {}, {kTrying, kDeviceDone}, 1000},
        {"device never answers",
         "Sunmi",
         [](RoutingFixture& f) { f.device.failFrom(1); },
         true,
         false,
         {},
         "Error impresión: Hardware Sunmi no detectado.",
         {kTrying, kNoDevice},
         4000},
        {"device fails mid-ticket",
         "Sunmi",
         [](RoutingFixture& f) { f.device.failAt(6); },  // bind, initialise, initialise, name, phone: the address fails
         true,
         false,
         {},
         QStringLiteral("Error impresión: ") + RecordingDevicePrinter::kRefused,
         {kTrying, QStringLiteral("⚠️ [Print] Falló Sunmi: ") + RecordingDevicePrinter::kRefused},
         1000},
        // Not the device: the exact name only.
        {"lower-case sunmi", "sunmi", {}, false, false, {}, notFound.arg("sunmi"), {kRetry}, 1500},
        {"no printer chosen", "Ninguna", {}, false, false, {}, {}, {}, 0},
        {"the queue", "PelmaroPDF", {}, false, false, {"PelmaroPDF"}, {}, {}, 0},
        {"unknown name",
         "Caja 2",
         {},
         false,
         false,
         {},
         notFound.arg("Caja 2"),
         {QStringLiteral("❌ [Print] Falló intento #1: No se encontró la impresora \"Caja 2\"."), kRetry,
          QStringLiteral("❌ [Print] Falló intento #2: No se encontró la impresora \"Caja 2\".")},
         1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each row keeps logs, device operations and elapsed time from leaking
        // into the next.
        RoutingFixture f;
        // Rows with {} hold an empty function, and calling that would throw.
        if (c.arrange) c.arrange(f);
        f.print(c.printer);
        EXPECT_EQ(f.deviceUsed(), c.device);
        // The cut stands at the end of a ticket, so its absence tells a ticket broken off midway
        // from a finished one, although the device was used in both.
        EXPECT_EQ(f.device.operations().contains(QStringLiteral("cut")), c.ticketCut);
        QStringList sentTo;
        for (const FakePrinting::Sent& sent : f.printing->sent()) sentTo << sent.printer;
        EXPECT_EQ(s(sentTo), s(c.sentTo));
        EXPECT_EQ(s(f.message()), s(c.message));
        for (const QString& line : c.logHas)
            EXPECT_TRUE(f.log.contains(line)) << line.toStdString() << "\n" << f.log.join('\n').toStdString();
        EXPECT_GE(f.elapsedMs(), c.minElapsedMs);
        // Only one extra attempt.
        EXPECT_LE(f.log.filter(QStringLiteral("Reintentando")).size(), 1);
    }
}

TEST(BillingInvoicePrinter, AFailedFirstDeliveryIsTriedOnceMore) {
    RoutingFixture f;
    f.printing->answerWith(0, QStringLiteral("cola detenida"), false);
    // The second attempt goes through.
    f.timers.singleShot(1s, [&] { f.printing->answerWith(12); });
    f.print(QStringLiteral("Brother HL"));
    ASSERT_EQ(f.printing->sent().size(), 2u);
    EXPECT_TRUE(f.log.contains(QStringLiteral("❌ [Print] Falló intento #1: cola detenida")));
    EXPECT_TRUE(f.log.contains(kRetry));
    EXPECT_GE(f.elapsedMs(), 1500);
    EXPECT_EQ(f.message(), QStringLiteral("Documento enviado correctamente a la impresora 🖨️"));
    // PDF data opens with "%PDF", so the second attempt delivers a document again and not an empty
    // job.
    EXPECT_TRUE(f.printing->sent()[1].bytes.startsWith("%PDF"));
}

TEST(BillingInvoicePrinter, ASecondFailedDeliveryIsShownWithItsReason) {
    RoutingFixture f;
    f.printing->answerWith(0, QStringLiteral("cola detenida"), false);
    f.print(QStringLiteral("Brother HL"));
    // The queue keeps refusing, and the count stays at two: after the second failure the printer
    // gives up and shows the reason.
    EXPECT_EQ(f.printing->sent().size(), 2u);
    EXPECT_EQ(f.message(), QStringLiteral("Error impresión: cola detenida"));
    EXPECT_EQ(f.toast->kind(), ToastKind::error);
}

TEST(BillingInvoicePrinter, AScreenClosedDuringTheRetryGetsNoMessage) {
    RoutingFixture f;
    auto* screen = new QWidget(&f.window);
    screen->show();
    // The screen disappears during the pause between the attempts, so the job's context pointer is
    // no longer valid when the result is ready.
    f.timers.singleShot(1s, [screen] { delete screen; });
    f.print(QStringLiteral("Caja 2"), screen);
    // An unknown printer fails once the list has been read, so two listings show that the retry
    // still ran. What is dropped is the message, which has no screen left to appear on.
    EXPECT_EQ(f.printing->listings(), 2);
    EXPECT_EQ(s(f.message()), "");
}

// Warming up reads the printer list ahead of time and touches neither the queue nor the device.
TEST(BillingInvoicePrinter, WarmUpListsThePrintersAndPrintsNothing) {
    RoutingFixture f;
    test_support::drive(f.printer.warmUp(), f.timers);
    EXPECT_EQ(f.printing->listings(), 1);
    EXPECT_TRUE(f.printing->sent().empty());
    EXPECT_FALSE(f.deviceUsed());

    RoutingFixture failing;
    failing.printing->failListing(QStringLiteral("cupsd no responde"));
    // A failed listing must not escape from the warm-up, as nothing has been printed yet that the
    // user would need to hear about.
    EXPECT_NO_THROW(test_support::drive(failing.printer.warmUp(), failing.timers));
}
