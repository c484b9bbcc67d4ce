// The table reports' one document and its four outputs: the paper and file
// name rules, the PDF read back, the printer routing with the recording
// device and an in-memory printing service, the save dialog through the fake
// and the e-mail to the loopback cloud server.

#include "core/files/private_temp_folder.h"
#include "core/manual_timers.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "platform/plugin_registry.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/reports/inventory/pdf/generic_report_pdf.h"
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"
#include "reports_fixture.h"
#include "support/drive_task.h"
#include "support/fakes/fake_file_dialogs.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using test_support::FakeCloudServer;

namespace {

// The name is lowercased, and blanks and characters unfit for file names each become one
// underscore, so " / " gives three. Double dots are dropped before that can matter: "Ventas de
// ../x" keeps only the two underscores from the blank and the slash. A leading dot goes as well,
// and a title with nothing left falls back to "reporte".
TEST(ReportFileNameTest, TheTitleBecomesOneSafeFileName) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Reporte de Inventario", "reporte_de_inventario.pdf"},
        {"Utilidad / Margen", "utilidad___margen.pdf"},
        {"Ventas de ../x", "ventas_de__x.pdf"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.pdf"},
        {"Línea\tnueva\n", "línea_nueva_.pdf"},
        {"..oculto", "oculto.pdf"},
        {". .x", "_.x.pdf"},
        {"....", "reporte.pdf"},
        {"", "reporte.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
    // The limit of 120 characters applies to the name before ".pdf" is added, so a long title
    // cannot cut off the extension.
    const QString longName = reportFileName(QString(300, u'x'));
    EXPECT_EQ(longName, QString(120, u'x') + QStringLiteral(".pdf"));
    // Joins the name to a folder and resolves it: a title containing "../" must still land inside
    // that folder.
    EXPECT_EQ(QFileInfo(QDir(QStringLiteral("/tmp/r")).filePath(reportFileName(QStringLiteral("Ventas de ../x"))))
                  .absolutePath(),
              QStringLiteral("/tmp/r"));
}

// A missing setting and an empty one differ: `nullopt` gives A4, while an empty string counts as a
// setting and falls to the 80 mm roll, like any unknown name.
TEST(ReportPaperTest, A4OnlyForA4OrNoSettingAndRollsByTheirNumber) {
    const struct {
        std::optional<QString> setting;
        bool a4;
        pdf::RollWidth roll;
    } cases[] = {
        {QStringLiteral("A4"), true, pdf::RollWidth::mm80},
        {QStringLiteral("a4"), true, pdf::RollWidth::mm80},
        {std::nullopt, true, pdf::RollWidth::mm80},
        {QStringLiteral("58mm"), false, pdf::RollWidth::mm58},
        {QStringLiteral("44mm"), false, pdf::RollWidth::mm44},
        {QStringLiteral("80mm"), false, pdf::RollWidth::mm80},
        {QString(), false, pdf::RollWidth::mm80},
        {QStringLiteral("Carta"), false, pdf::RollWidth::mm80},
    };
    for (const auto& c : cases) {
        const ReportPaper paper = ReportPaper::of(c.setting);
        EXPECT_EQ(paper.a4, c.a4) << c.setting.value_or("<none>").toStdString();
        // The roll width means nothing on A4, so the `mm80` in those rows just fills the field and
        // is not compared.
        if (!c.a4) {
            EXPECT_EQ(paper.roll, c.roll) << c.setting->toStdString();
        }
    }
}

// Puts fakes behind every way out of a report, so that a test can change one setting, run an
// output and read back what arrived. The helpers write through the real settings providers, which
// means the report picks settings up the way it does in use.
class ReportOutputTest : public ReportsFixture {
protected:
    // Member initialisers run before this body, so `printing` and `device` already exist when they
    // are registered. Timers and dialogs are lent from the fixture, which lets a test steer the
    // same objects the code under test uses.
    ReportOutputTest() {
        registry.provide<platform::Printing>(printing);
        registry.provide<platform::DevicePrinter>(device);
        usePluginRegistry(context, &registry);
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(fileDialogsProvider,
                         [this](AppContext&) { return AppContext::borrowed<platform::FileDialogs>(dialogs); });
        db.generalSettingsDao().ensureInitialized();
        closing([](ClosingPreviewModel& c) {
            c.businessName = QStringLiteral("Panadería La Espiga");
            c.address = QStringLiteral("Barrio Amón, San José");
            c.phone = QStringLiteral("2222-3333");
        });
        window.resize(900, 600);
        window.show();
    }

    // Call this before building or printing, since the paper is taken from the settings at that
    // moment. A failed assertion in this helper ends the helper and not the calling test.
    void paper(const QString& size) {
        ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPaperSize(size));
    }
    // `nullopt` stands for no printer chosen, which is kept apart from an empty name.
    void printer(const std::optional<QString>& name) {
        ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPrinterName(name));
    }
    // Copies the current record, lets the caller change some fields and saves the whole of it, so
    // the fields left alone keep their values. The notifier must already hold a record, because
    // its value is dereferenced unchecked.
    template <class Change>
    void closing(Change change) {
        ClosingSettingsNotifier& notifier = context.read(closingSettingsProvider);
        ClosingPreviewModel record = *notifier.state().value();
        change(record);
        ASSERT_TRUE(notifier.save(record));
    }
    // Builds the report and parses the finished bytes, so the checks see what a PDF reader would
    // see. The dependencies are gathered anew on each call and reflect the latest `paper()` and
    // `closing()`.
    test_support::PdfReadBack built(const QList<QStringList>& rows, const QString& title = kTitle) {
        return test_support::readPdf(
            _buildReportPdf(headers, reportOutputDeps(context), rows, kSubtitle, title).toPdf());
    }
    // Prints the two sample rows and runs the task to its end on the manual timers, returning
    // where the report went.
    ReportPrintOutcome print() {
        return test_support::drive(
            ReportPrinterHelper::printReport(headers, &window, reportOutputDeps(context), sample, kSubtitle, kTitle),
            timers, std::chrono::seconds(60));
    }

    inline static const QString kTitle = QStringLiteral("Reporte de Inventario");
    inline static const QString kSubtitle = QStringLiteral("Generado el 14/03/2026 10:00");
    const QStringList headers{QStringLiteral("Producto"), QStringLiteral("Categoría"), QStringLiteral("Existencias")};
    const QList<QStringList> sample{{QStringLiteral("Pan"), QStringLiteral("Panes"), QStringLiteral("4")},
                                    {QStringLiteral("Café"), QStringLiteral("Bebidas"), QStringLiteral("40")}};

    // Two queues are on offer, so a test can tell the chosen printer from one that merely happens
    // to exist.
    std::shared_ptr<FakePrinting> printing =
        std::make_shared<FakePrinting>(QStringList{QStringLiteral("Caja"), QStringLiteral("Inventario")});
    std::shared_ptr<RecordingDevicePrinter> device = std::make_shared<RecordingDevicePrinter>();
    QWidget window;
    // The outputs report success or failure through this toast. It sits on `window`, the same
    // widget the output calls are given.
    Toast* toast = new Toast(&window, timers);
};

TEST_F(ReportOutputTest, ThePaperSettingGivesTheSheetOnThePdf) {
    // Sizes are in points, 72 to the inch: 58 mm is 58 / 25.4 * 72, about 164, and 80 mm is about
    // 227. A height of 0 marks a roll, whose length follows its content and is not checked here.
    const struct {
        const char* paper;
        QSizeF size;
    } cases[] = {{"A4", {595, 842}}, {"a4", {595, 842}}, {"58mm", {164, 0}}, {"44mm", {125, 0}},
                 {"80mm", {227, 0}}, {"", {227, 0}},     {"Carta", {227, 0}}};
    for (const auto& c : cases) {
        paper(QString::fromUtf8(c.paper));
        const test_support::PdfReadBack pdf = built(sample);
        ASSERT_TRUE(pdf.loaded) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pageCount, 1) << c.paper;
        // The tolerance of one point absorbs the rounding from millimetres, such as 164.4 against
        // the 164 in the table.
        EXPECT_NEAR(pdf.pageSizes[0].width(), c.size.width(), 1) << c.paper;
        const QString text = pdf.pageTexts.join(u'\n');
        if (c.size.height() > 0) {
            EXPECT_NEAR(pdf.pageSizes[0].height(), c.size.height(), 1);
            for (const char* part : {"Panadería La Espiga", "REPORTE DE INVENTARIO", "REGISTROS", "DETALLE",
                                     "Existencias", "Página 1 de 1", "Tel: 2222-3333"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << c.paper << ": " << part;
        } else {
            // Rolls are read with the layout kept, because the checks expect a label and its value
            // together on one line, as in "Producto: Pan".
            const QString layout = test_support::pdftotextLayout(
                _buildReportPdf(headers, reportOutputDeps(context), sample, kSubtitle, kTitle).toPdf());
            for (const char* part : {"Producto: Pan", "Existencias: 40", "--- Fin del Reporte (2) ---"})
                EXPECT_TRUE(layout.contains(QString::fromUtf8(part))) << c.paper << ": " << part;
            // The heading wraps on the narrowest roll.
            if (c.size.width() > 130) {
                for (const char* part : {"Panadería La Espiga", "REPORTE DE INVENTARIO"})
                    EXPECT_TRUE(layout.contains(QString::fromUtf8(part))) << c.paper << ": " << part;
            }
        }
    }
    // No record loaded at all still builds an A4 report.
    EXPECT_TRUE(ReportPaper::of(ReportOutputSettings{}.inventoryPaperSize).a4);
}

TEST_F(ReportOutputTest, BoldTextIsDrawnWithTheBoldFace) {
    for (const char* size : {"A4", "80mm"}) {
        paper(QString::fromLatin1(size));
        // Searches the raw bytes, because extracted text gives the words but not the face that
        // drew them.
        const QByteArray pdf = _buildReportPdf(headers, reportOutputDeps(context), sample, kSubtitle, kTitle).toPdf();
        // The embedded fonts by name: beside the regular face for the body,
        // the bold one for the heading, the title and the table header.
        EXPECT_TRUE(pdf.contains("OpenSans-Bold")) << size;
    }
}

TEST_F(ReportOutputTest, ThePeriodShowsBesideTheMomentOfTheReport) {
    const QString period = QStringLiteral("01/03/2026 - 14/03/2026");
    // `simplified()` turns line breaks and runs of blanks into single blanks, so the label and the
    // period can be matched as one string. `value(0)` gives an empty text when there is no page,
    // which fails the checks below instead of reading out of range.
    const QString a4 =
        test_support::readPdf(
            _buildReportPdf(headers, reportOutputDeps(context), sample, kSubtitle, kTitle, period).toPdf())
            .pageTexts.value(0)
            .simplified();
    EXPECT_TRUE(a4.contains(QStringLiteral("PERÍODO ") + period)) << a4.toStdString();
    EXPECT_TRUE(a4.contains(kSubtitle)) << a4.toStdString();
    // On the roll the period is looked for without its label; what matters is that it appears
    // along with the subtitle and does not replace it.
    paper(QStringLiteral("80mm"));
    const QString roll = test_support::pdftotextLayout(
        _buildReportPdf(headers, reportOutputDeps(context), sample, kSubtitle, kTitle, period).toPdf());
    EXPECT_TRUE(roll.contains(period)) << roll.toStdString();
    EXPECT_TRUE(roll.contains(kSubtitle)) << roll.toStdString();
}

TEST_F(ReportOutputTest, AnEmptyReportStillHasItsHeadingCountAndTableHeader) {
    // A name made only of blanks counts as missing, and the paper then shows "Mi Negocio".
    closing([](ClosingPreviewModel& c) { c.businessName = QStringLiteral("   "); });
    const test_support::PdfReadBack a4 = built({});
    ASSERT_EQ(a4.pageCount, 1);
    const QString text = test_support::pdftotextLayout(
        _buildReportPdf(headers, reportOutputDeps(context), {}, kSubtitle, kTitle).toPdf());
    // The column headings must appear even with no rows, so an empty report can still be
    // recognised as a table.
    for (const char* part : {"Mi Negocio", "REGISTROS", "Producto", "Existencias"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // `[\s\S]*` lets the match run over line breaks, which a plain dot would not. The word
    // boundaries demand a zero standing alone, so those inside "2026" or "10:00" do not count.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("REGISTROS[\\s\\S]*\\b0\\b"))));

    paper(QStringLiteral("58mm"));
    const QString roll = test_support::pdftotextLayout(
        _buildReportPdf(headers, reportOutputDeps(context), {}, kSubtitle, kTitle).toPdf());
    EXPECT_TRUE(roll.contains(QStringLiteral("Mi Negocio")));
    // The closing line carries the number of records, here 0, so even an empty roll has a definite
    // end.
    EXPECT_TRUE(roll.contains(QStringLiteral("--- Fin del Reporte (0) ---")));
}

TEST_F(ReportOutputTest, LongReportsFlowOverNumberedSheetsOrMakeOneTallRoll) {
    QList<QStringList> rows;
    // The index serves as both the product's number and its stock, which makes each row distinct
    // and the last one easy to find.
    for (int i = 0; i < 150; ++i)
        rows.push_back({QStringLiteral("Producto %1").arg(i), QStringLiteral("Panes"), QString::number(i)});
    const test_support::PdfReadBack a4 = built(rows);
    // Three sheets or more guarantee one in the middle, so the footer is checked on pages that are
    // neither first nor last.
    ASSERT_GE(a4.pageCount, 3);
    for (int page = 0; page < a4.pageCount; ++page) {
        // Pages are counted from 0 in the list but from 1 on paper, and each footer also names the
        // total.
        EXPECT_TRUE(a4.pageTexts[page].contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(a4.pageCount)))
            << page;
        // The header row once, at the start of the table.
        EXPECT_EQ(a4.pageTexts[page].contains(QStringLiteral("Existencias")), page == 0) << page;
    }
    // The last row must be on the last sheet; a table cut off at a page break would lose it.
    EXPECT_TRUE(a4.pageTexts.back().contains(QStringLiteral("Producto 149")));

    paper(QStringLiteral("80mm"));
    const test_support::PdfReadBack roll = built(rows);
    ASSERT_EQ(roll.pageCount, 1);
    // 5000 points is about 1.76 metres. The roll grows to hold all 150 records on a single page
    // instead of starting a second one.
    EXPECT_GT(roll.pageSizes[0].height(), 5000);
}

TEST_F(ReportOutputTest, ARollRowShorterThanTheHeadersPrintsTheLinesItHas) {
    paper(QStringLiteral("80mm"));
    // One cell stands against three headers. The roll pairs them until the cells run out, so the
    // other two labels are left off instead of being printed with nothing after them.
    const QString roll = test_support::pdftotextLayout(
        _buildReportPdf(headers, reportOutputDeps(context), {{QStringLiteral("Harina")}}, kSubtitle, kTitle).toPdf());
    EXPECT_TRUE(roll.contains(QStringLiteral("Producto: Harina")));
    EXPECT_FALSE(roll.contains(QStringLiteral("Categoría:")));
    EXPECT_FALSE(roll.contains(QStringLiteral("Existencias:")));
}

TEST_F(ReportOutputTest, PrintingFollowsTheInventoryPrinter) {
    // An empty `pdf` means the PDF route was not tried, because the device took the report. An
    // empty `queue` means that nothing may reach the printing service.
    const struct {
        std::optional<QString> printer;
        bool deviceFails;
        bool onDevice;
        std::optional<PrintOutcome> pdf;
        QString queue;
    } cases[] = {
        {QStringLiteral("Sunmi"), false, true, std::nullopt, {}},
        {QStringLiteral("Sunmi"), true, false, PrintOutcome::noPrinter, {}},
        {QStringLiteral("Ninguna"), false, false, PrintOutcome::noPrinter, {}},
        {QStringLiteral("None"), false, false, PrintOutcome::noPrinter, {}},
        {QString(), false, false, PrintOutcome::noPrinter, {}},
        {std::nullopt, false, false, PrintOutcome::noPrinter, {}},
        {QStringLiteral("sunmi"), false, false, PrintOutcome::printerNotFound, {}},
        {QStringLiteral("Bodega"), false, false, PrintOutcome::printerNotFound, {}},
        {QStringLiteral("Inventario"), false, false, PrintOutcome::sent, QStringLiteral("Inventario")},
    };
    for (const auto& c : cases) {
        const std::string label = c.printer.value_or("<none>").toStdString();
        // A new service for each case starts with an empty list, so `sent()` shows this case
        // alone.
        printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Caja"), QStringLiteral("Inventario")});
        registry.provide<platform::Printing>(printing);
        // The recording device is shared by all the cases, so its use is judged by the difference
        // in its count.
        const int deviceBefore = device->count();
        // Failing from the next call on makes the device refuse this report. Printing then moves
        // to the PDF route, which ends in `noPrinter` as "Sunmi" is no queue.
        if (c.deviceFails) device->failFrom(deviceBefore + 1);
        printer(c.printer);
        const ReportPrintOutcome outcome = print();
        // Cleared right after the print, so the failure does not carry over into the next case.
        device->failFrom(0);
        EXPECT_EQ(outcome.onDevice, c.onDevice) << label;
        // Compares just the outcome code, and keeps "not tried" apart from any result of the PDF
        // route.
        EXPECT_EQ(outcome.pdf ? std::optional(outcome.pdf->outcome) : std::nullopt, c.pdf) << label;
        const auto sent = printing->sent();
        EXPECT_EQ(sent.size(), c.queue.isEmpty() ? 0u : 1u) << label;
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].printer, c.queue);
        }
        // The match is exact: "Sunmi" goes to the device, even when it then fails, while "sunmi"
        // is looked up as an ordinary queue and not found.
        const bool deviceAsked = device->count() > deviceBefore;
        EXPECT_EQ(deviceAsked, c.printer == QStringLiteral("Sunmi")) << label;
    }
    EXPECT_TRUE(device->printedTexts().join(u'\n').contains(QStringLiteral("Pan")));
}

TEST_F(ReportOutputTest, SavingWritesWhereTheDialogSaysAndACancelWritesNothing) {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("inventario.pdf"));
    // The answer serves one dialog only; the second save further down finds none left, and that
    // acts as a cancel.
    dialogs.answer(chosen);
    const QString title = QStringLiteral("Utilidad / Margen");
    test_support::drive(
        saveGenericReportPdfToFile(headers, &window, reportOutputDeps(context), sample, kSubtitle, title), timers);
    ASSERT_EQ(dialogs.saves().size(), 1u);
    EXPECT_EQ(dialogs.saves()[0].title, QStringLiteral("Guardar reporte"));
    // The suggestion comes from the title through the file name rules, though the user's own
    // choice of path decides where the file goes.
    EXPECT_EQ(dialogs.saves()[0].suggestedName, QStringLiteral("utilidad___margen.pdf"));
    EXPECT_EQ(dialogs.saves()[0].extension, QStringLiteral("pdf"));
    const test_support::PdfReadBack saved = test_support::readPdfFile(chosen);
    ASSERT_TRUE(saved.loaded);
    // The title is cleaned for the file name only. The page still shows its slash, in capitals.
    EXPECT_TRUE(saved.pageTexts.join(u'\n').contains(QStringLiteral("UTILIDAD / MARGEN")));
    EXPECT_EQ(toast->text(), QStringLiteral("Reporte guardado correctamente."));
    EXPECT_EQ(toast->kind(), ToastKind::success);

    // Clears the first save's message; otherwise it could still be visible and hide whether the
    // cancel stayed silent.
    toast->clear();
    // With the first file gone, an empty folder proves that the cancelled save wrote nothing.
    QFile::remove(chosen);
    test_support::drive(
        saveGenericReportPdfToFile(headers, &window, reportOutputDeps(context), sample, kSubtitle, title), timers);
    // The dialog did open a second time, so the missing file is due to the cancel and not to the
    // save stopping earlier.
    EXPECT_EQ(dialogs.saves().size(), 2u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_FALSE(toast->isVisible());

    // A folder that cannot be written: the red message with the reason.
    dialogs.answer(folder.filePath(QStringLiteral("no/existe/r.pdf")));
    test_support::drive(
        saveGenericReportPdfToFile(headers, &window, reportOutputDeps(context), sample, kSubtitle, title), timers);
    // Only the start is fixed, since the reason that follows depends on the system.
    EXPECT_TRUE(toast->text().startsWith(QStringLiteral("Error al guardar PDF: "))) << toast->text().toStdString();
    EXPECT_EQ(toast->kind(), ToastKind::error);
}

// Adds a cloud server that records each function call and answers with success. Tests look in
// `calls` for what was mailed, and replace the handler when they need a refusal.
class ReportEmailTest : public ReportOutputTest {
protected:
    ReportEmailTest() {
        cloud.server.setFunctionHandler([this](const QString& name, const Json& data) {
            calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
            return FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
        });
    }
    // The request travels over a real loopback connection, so the task is awaited in real time and
    // not driven by the manual timers as the other outputs are.
    void email(const QString& title) {
        test_support::awaitReal(
            emailGenericReportPdf(headers, &window, reportOutputDeps(context), sample, kSubtitle, title),
            std::chrono::seconds(30));
    }
    cloud_testing::RestCloud cloud{clock, Timers::system()};
    std::vector<Json> calls;
};

TEST_F(ReportEmailTest, WithoutABusinessEmailNothingIsBuiltOrSent) {
    // An address of blanks only counts as none at all.
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBusinessEmail(QStringLiteral("  ")));
    // No other test here uses this title, so a file of that name could only come from this run.
    const QString expected = QDir(PrivateTempFolder::path()).filePath(QStringLiteral("sin_correo.pdf"));
    email(QStringLiteral("Sin Correo"));
    // Both checks are needed: no call was made, and no PDF was left behind on the way to the
    // warning.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(toast->text(), QStringLiteral("No hay un correo registrado en Ajustes > Inventario."));
    EXPECT_EQ(toast->kind(), ToastKind::warning);
}

TEST_F(ReportEmailTest, TheReportIsMailedFromThePrivateFolderUnderItsSafeName) {
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBusinessEmail(QStringLiteral("duena@example.com")));
    email(QStringLiteral("Utilidad / Margen"));
    ASSERT_EQ(calls.size(), 1u);
    const Json& data = calls[0]["data"];
    EXPECT_EQ(data["kind"], "sales");
    EXPECT_EQ(data["recipient"], "duena@example.com");
    EXPECT_EQ(data["fromName"], "Panadería La Espiga");
    // The mail carries the report's subtitle as its period; no separate period is passed by
    // `email()`.
    EXPECT_EQ(data["params"], (Json{{"period", kSubtitle.toStdString()}}));
    const QString file = QDir(PrivateTempFolder::path()).filePath(QStringLiteral("utilidad___margen.pdf"));
    ASSERT_TRUE(QFileInfo::exists(file));
    // Masks out everything but the read bits for group and others, which must both be off because
    // the report holds business figures.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The attachment, once decoded, must match the file byte for byte, so the mailed report and
    // the stored one are the same document.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(data["pdfBase64"].get<std::string>())),
              written.readAll());
    EXPECT_EQ(toast->text(), QStringLiteral("Reporte enviado a duena@example.com"));

    // A blank business name goes out blank; the paper says "Mi Negocio".
    closing([](ClosingPreviewModel& c) { c.businessName = QStringLiteral("  "); });
    email(QStringLiteral("Utilidad / Margen"));
    // Asserted before the second entry is read, since `calls` keeps the first mail too.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1]["data"]["fromName"], "  ");
}

TEST_F(ReportEmailTest, ARefusedMailIsShownInRed) {
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBusinessEmail(QStringLiteral("duena@example.com")));
    // Replaces the handler set in the constructor, so this test's mail gets status 500 and an
    // error body. Nothing is recorded in `calls` here.
    cloud.server.setFunctionHandler([](const QString&, const Json&) {
        return FakeCloudServer::Reply{500, R"({"error":{"status":"INTERNAL","message":"buzón lleno"}})"};
    });
    email(kTitle);
    // Just the prefix is compared, so the wording of the reason stays free.
    EXPECT_TRUE(toast->text().startsWith(QStringLiteral("Error al enviar correo: "))) << toast->text().toStdString();
    EXPECT_EQ(toast->kind(), ToastKind::error);
}

}  // namespace
