// "Probar" of the print design editor on the private CUPS server's PDF queue:
// the sample invoice and the sample cash report come out on the paper their
// settings name.

#include "platform/plugin_registry.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printing/design/printing_design_section.h"
#include "presentation/settings_hub/settings_sections_fixture.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

namespace {

// Drives the editor as a user would: settings are saved through the notifiers, the section is
// shown, its test button is clicked, and the result is read from the toast and from the queue's
// output folder.
class DesignEditorOnCups : public SettingsSectionsTest {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        queue = cups.queue.name;
        output = cups.queue.outputDir;
        // Runs before the registry is set, so that the CUPS one is what the context holds when the
        // test body starts.
        SettingsSectionsTest::SetUp();
        usePluginRegistry(context, &cups.registry);
    }

    test_support::CupsPrinting cups;
    QString queue;
    QString output;
};

}  // namespace

TEST_F(DesignEditorOnCups, TheSampleComesOutOnThePaperTheSettingsName) {
    // Both kinds are printed on both papers, one right after the other. The second print of a kind
    // has to follow the new paper and not the one its first print left stored.
    const struct {
        const char* kind;
        const char* paper;
        double width;
    } cases[] = {
        {"billing", "A4", 595.3}, {"billing", "80mm", 226.8}, {"closing", "80mm", 226.8}, {"closing", "A4", 595.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.paper);
        const QString marker = QStringLiteral("Espiga %1").arg(QDateTime::currentMSecsSinceEpoch());
        const bool billing = QLatin1String(c.kind) == QLatin1String("billing");
        // An invoice keeps its printer and paper in one record and its business name in another,
        // so two notifiers are saved. The cash report has all three in a single record.
        if (billing) {
            BillingSettingsNotifier& printer = context.read(billingSettingsProvider);
            BillingSettingsModel settings = *printer.state().value();
            settings.printerName = queue;
            settings.paperSize = QString::fromLatin1(c.paper);
            ASSERT_TRUE(printer.saveSettings(settings).ok());
            BillingPreviewNotifier& design = context.read(billingPreviewProvider);
            // Reloaded before the copy is taken, so that what `save` writes back was read after
            // the printer settings were stored.
            ASSERT_TRUE(design.reload().ok());
            BillingPreviewModel record = *design.state().value();
            record.businessName = marker;
            ASSERT_TRUE(design.save(record).ok());
        } else {
            ClosingSettingsNotifier& closing = context.read(closingSettingsProvider);
            ClosingPreviewModel record = *closing.state().value();
            record.printerName = queue;
            record.paperSize = QString::fromLatin1(c.paper);
            record.businessName = marker;
            ASSERT_TRUE(closing.save(record).ok());
        }
        // Listed after the settings are saved and before the click, so that only files written
        // from here on count as new.
        const QStringList before = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        // Built only once the settings are stored. The kind passed here selects which of the two
        // samples the section works on.
        auto* editor = show(new PrintingDesignSection(settingsPagesDeps(context), QString::fromLatin1(c.kind)));
        click(editor->findChild<QAbstractButton*>(QStringLiteral("printingDesignTest")));
        // The click returns before the printing is done, so the timers are advanced until a toast
        // appears. If none does within the limit, the text is empty and the next check fails.
        test_support::advanceUntil(
            timers, [&] { return !toastText().isEmpty(); }, std::chrono::seconds(60));
        EXPECT_EQ(toastText(), QString::fromUtf8("Documento enviado correctamente a la impresora 🖨️"));
        // Other tests print on the same queue meanwhile: ours carries the marker.
        const QString file = test_support::waitForPrintedFile(output, [&](const QString& name) {
            const QString path = output + QLatin1Char('/') + name + QStringLiteral(".pdf");
            return !before.contains(name + QStringLiteral(".pdf")) &&
                   test_support::pdftotextLayoutFile(path).contains(marker, Qt::CaseInsensitive);
        });
        ASSERT_FALSE(file.isEmpty()) << "nothing came out of " << queue.toStdString();
        const test_support::PdfReadBack back = test_support::readPdfFile(file);
        ASSERT_TRUE(back.loaded);
        // The queue is asked for the document's own paper: a roll comes out
        // as wide as the roll.
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, 2);
        // The next case shows an editor of its own. The toast is emptied because the wait above
        // ends at the first text it sees: a message left from this case would end the next wait at
        // once.
        delete editor;
        toast->clear();
        settle();
    }
}
