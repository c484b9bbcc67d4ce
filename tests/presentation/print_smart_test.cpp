// printSmart's decisions and messages against a printing service in memory;
// tests/plugins/print_smart_cups_test.cpp runs it against the private CUPS.

#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "core/manual_timers.h"
#include "presentation/overlays/toast.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QWidget>

namespace {

pdf::PdfDocument sampleDocument() {
    return pdf::PdfDocument::roll(pdf::RollWidth::mm80, pdf::text(QStringLiteral("Factura N° 000123")),
                                  pdf::Insets::all(pdf::mm(2)));
}

struct PrintFixture {
    PrintFixture() {
        // The window is really shown because isVisible() on a child widget is false while its
        // window is hidden, and shown() depends on it.
        window.resize(900, 600);
        window.show();
    }
    // Runs one print to its end on the manual timers. The service is taken from the fixture at the
    // moment of the call, so a test may put another fake in `printing` beforehand.
    PrintSmartResult print(const QString& name, bool messages = true) {
        PrintSmartOptions options;
        options.context = &window;
        options.printerName = name;
        options.showSnackbars = messages;
        options.printing = printing;
        return test_support::drive(printSmart(sampleDocument(), options), timers);
    }
    bool shown() const { return toast->isVisible(); }

    // Declared before the window, so it outlives the toast, which uses these timers and is
    // destroyed with the window.
    ManualTimers timers;
    QWidget window;
    // Owned by the window as its Qt child, so nothing here deletes it.
    Toast* toast = new Toast(&window, timers);
    // The printer the tests ask for is second in the list. A fallback to the first one would
    // therefore show up as a wrong name.
    std::shared_ptr<FakePrinting> printing =
        std::make_shared<FakePrinting>(QStringList{"Brother HL", "EPSON TM-T20", "PelmaroPDF"});
};

}  // namespace

TEST(PrintSmart, SendsTheDocumentToTheNamedPrinter) {
    PrintFixture f;
    const PrintSmartResult result = f.print(QStringLiteral("EPSON TM-T20"));
    EXPECT_EQ(result.outcome, PrintOutcome::sent);
    // The fake answers with job id 7 when a test sets no other answer, and the result must carry
    // that id on unchanged.
    EXPECT_EQ(result.jobId, 7);
    const auto sent = f.printing->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].printer, QStringLiteral("EPSON TM-T20"));
    // The options set no job name, so this is the default one.
    EXPECT_EQ(sent[0].jobName, QStringLiteral("Document"));
    EXPECT_TRUE(sent[0].bytes.startsWith("%PDF"));
    // Private while CUPS read it, gone once it had it.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Qt also reports separate flags for the current user, which the mask leaves out. Of the
    // owner, group and other flags only owner read and write may be set, which is mode 0600.
    EXPECT_EQ(sent[0].permissions & (others | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(sent[0].path));
    EXPECT_EQ(f.toast->text(), QStringLiteral("Documento enviado correctamente a la impresora 🖨️"));
    EXPECT_EQ(f.toast->kind(), ToastKind::success);
    // Manual time makes the toast expire at once, without a real wait.
    f.timers.advance(std::chrono::milliseconds(Toast::kShownMs));
    EXPECT_FALSE(f.shown());
}

// The name is checked before anything else. Zero calls means that not even the list of printers
// was requested.
TEST(PrintSmart, AnEmptyNameWarnsWithoutAskingThePrintingService) {
    PrintFixture f;
    EXPECT_EQ(f.print(QString()).outcome, PrintOutcome::noPrinter);
    EXPECT_EQ(f.printing->calls(), 0);
    EXPECT_EQ(f.toast->text(), QStringLiteral("Seleccione una impresora antes de imprimir."));
    EXPECT_EQ(f.toast->kind(), ToastKind::warning);

    // With messages off the outcome is the same and only the toast is missing, so callers can
    // still tell what happened.
    PrintFixture quiet;
    EXPECT_EQ(quiet.print(QString(), false).outcome, PrintOutcome::noPrinter);
    EXPECT_FALSE(quiet.shown());
    EXPECT_EQ(quiet.printing->calls(), 0);
}

// The names differ from an installed one by case, a leading or trailing space, or a missing
// ending, and the last is not installed at all. No trimming, case folding or prefix match may turn
// one of them into a hit.
TEST(PrintSmart, ANameThatMatchesNoPrinterExactlyPrintsNothing) {
    for (const char* name : {"epson tm-t20", " EPSON TM-T20", "EPSON TM-T20 ", "EPSON", "Caja 2"}) {
        SCOPED_TRACE(name);
        PrintFixture f;
        const PrintSmartResult result = f.print(QString::fromUtf8(name));
        EXPECT_EQ(result.outcome, PrintOutcome::printerNotFound);
        EXPECT_TRUE(f.printing->sent().empty());  // never the first printer instead
        EXPECT_EQ(f.toast->text(), QStringLiteral("No se encontró la impresora \"%1\". Revise la configuración de "
                                                  "impresión.")
                                       .arg(QString::fromUtf8(name)));
        EXPECT_EQ(f.toast->kind(), ToastKind::error);
    }
}

TEST(PrintSmart, FailuresOfTheServiceAreToldNotThrown) {
    const QStringList installed{"EPSON TM-T20"};
    // `arrange` prepares the fake before the print, and `error` is the text expected both in the
    // result and at the end of the toast.
    struct Case {
        const char* name;
        QStringList printers;
        std::function<void(FakePrinting&)> arrange;
        QString error;
    };
    // An empty printer list counts as a failure with its own message, not as printerNotFound,
    // although the requested name is missing there too.
    const std::vector<Case> cases = {
        {"no printers installed", {}, [](FakePrinting&) {}, QStringLiteral("No hay impresoras instaladas.")},
        {"listing fails", installed, [](FakePrinting& p) { p.failListing(QStringLiteral("cupsd no responde")); },
         QStringLiteral("cupsd no responde")},
        {"the job is refused", installed,
         [](FakePrinting& p) { p.answerWith(0, QStringLiteral("The printer or class does not exist.")); },
         QStringLiteral("The printer or class does not exist.")},
        // A service that says yes without a job id has not taken the job.
        {"accepted without a job", installed, [](FakePrinting& p) { p.answerWith(0, QString(), true); },
         QStringLiteral("La impresora no aceptó el trabajo.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        // Replaces the fixture's three printers with those of the case. It has to happen before
        // print(), which copies this pointer into the options.
        f.printing = std::make_shared<FakePrinting>(c.printers);
        c.arrange(*f.printing);
        const PrintSmartResult result = f.print(QStringLiteral("EPSON TM-T20"));
        EXPECT_EQ(result.outcome, PrintOutcome::failed);
        // A failed print carries job id 0, also in the case where the service answered yes.
        EXPECT_EQ(result.jobId, 0);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(f.toast->text(), QStringLiteral("Error al imprimir: ") + c.error);
        EXPECT_EQ(f.toast->kind(), ToastKind::error);
    }
}

// Neither a service nor a window is set in the options, so the error can be read only from the
// result.
TEST(PrintSmart, WithoutAPrintingServiceItFailsQuietly) {
    ManualTimers timers;
    PrintSmartOptions options;
    options.printerName = QStringLiteral("EPSON TM-T20");
    const PrintSmartResult result = test_support::drive(printSmart(sampleDocument(), options), timers);
    EXPECT_EQ(result.outcome, PrintOutcome::failed);
    EXPECT_EQ(result.error, QStringLiteral("El servicio de impresión no está disponible."));
}

TEST(PrintSmart, AWindowClosedMeanwhileGetsNoMessage) {
    ManualTimers timers;
    auto window = std::make_unique<QWidget>();
    // The toast is a child of the window and goes away with it.
    new Toast(window.get(), timers);
    PrintSmartOptions options;
    options.context = window.get();
    options.printerName = QStringLiteral("EPSON TM-T20");
    options.showSnackbars = true;
    options.printing = std::make_shared<FakePrinting>(QStringList{"EPSON TM-T20"});
    auto task = printSmart(sampleDocument(), options);
    // The window is destroyed after the call but before the task is driven to its end. The job
    // must still come out as sent, without the message step touching the destroyed widget.
    window.reset();
    EXPECT_EQ(test_support::drive(std::move(task), timers).outcome, PrintOutcome::sent);
}
