/*
 * Tests the design editor as a whole: which editor a kind gives, how it lays itself out, how it
 * stores and closes, and where a test print goes. Clicks and keys change the live record, which a
 * PrintDesignStore saves to the database; what the store then publishes comes back to the same
 * editor. Tests set late to hold saves back until the manual timers move or finishSaves() runs
 * them out, which opens the gap between what is shown and what is stored. Outcomes are read from
 * the closes and saves counts, the toast, the stored records and the fake printing service. The
 * printer settings come from the same context, so a test can change them beside an open editor.
 */
#include "design_editor_fixture.h"

#include "presentation/screens/settings/printing/design/print_design_test_print.h"
#include "presentation/screens/settings/printing/design/printing_header_panel.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "presentation/screens/settings/printing/preview/a4_preview_widget.h"
#include "presentation/screens/settings/printing/preview/ticket_preview_widget.h"

#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <string_view>

using namespace design_editor_test;

namespace {

// A missing label gives a text no expectation matches, so the test fails with a readable value
// instead of crashing on a null pointer or passing for an empty label.
QString labelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

QString cardTitle(PrintingExpandable* card) {
    return card->findChild<QLabel*>(QStringLiteral("printingExpandableTitle"))->text();
}

}  // namespace

TEST_F(DesignEditorTest, TheKindChoosesTheInvoiceOrTheCashReportEditor) {
    const struct {
        const char* kind;
        bool billing;
        const char* title;
        const char* heading;
        const char* detail;
    } cases[] = {
        {"billing", true, "Diseño de factura", "Personalizar Factura", "Detalle de ticket"},
        {"closing", false, "Diseño de reporte de caja", "Personalizar Cierre", "Resumen principal"},
        {"x", false, "Diseño de reporte de caja", "Personalizar Cierre", "Resumen principal"},
        {"Billing", false, "Diseño de reporte de caja", "Personalizar Cierre", "Resumen principal"},
    };
    // The kind is matched exactly, upper and lower case included: "Billing" and "x" both end up in
    // the cash report editor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        openEditor(QString::fromLatin1(c.kind));
        EXPECT_EQ(editor->isBilling(), c.billing);
        // The type of the live record has to agree with isBilling(), since
        // as<BillingPreviewModel>() relies on it.
        EXPECT_EQ(std::holds_alternative<BillingPreviewModel>(editor->liveRecord()), c.billing);
        EXPECT_EQ(labelText(editor, "printingDesignTitle"), QString::fromUtf8(c.title));
        EXPECT_EQ(labelText(editor, "printingDesignOptionsHeading"), QString::fromUtf8(c.heading));
        const QStringList titles{cardTitle(editor->options()->card(PrintingDesignOptions::header)),
                                 cardTitle(editor->options()->card(PrintingDesignOptions::detail)),
                                 cardTitle(editor->options()->card(PrintingDesignOptions::totals)),
                                 cardTitle(editor->options()->card(PrintingDesignOptions::footer))};
        EXPECT_EQ(titles, (QStringList{"Encabezado", QString::fromUtf8(c.detail), "Totales y valores",
                                       QString::fromUtf8("Pie de página")}));
        closeEditor();
    }
}

TEST_F(DesignEditorTest, TheWindowWidthChoosesTabsOrColumns) {
    // The layout changes between 1099 and 1100 pixels of window width. The window is resized
    // before opening so the editor starts out narrow.
    window->resize(1099, 850);
    openEditor("billing");
    EXPECT_FALSE(editor->isWide());
    QTabBar* tabs = editor->tabs();
    ASSERT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Editar Opciones"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Vista Previa"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(editor->options()->isVisible());
    EXPECT_FALSE(part(QStringLiteral("printingDesignPreview"))->isVisible());
    // Leaves the preview tab chosen, so the step to the wide layout must bring the options back
    // although their tab was not the current one.
    tabs->setCurrentIndex(1);
    settle();
    EXPECT_FALSE(editor->options()->isVisible());
    EXPECT_TRUE(part(QStringLiteral("printingDesignPreview"))->isVisible());

    // One pixel more, this time with the editor already open, so the switch has to happen on a
    // resize and not just at creation.
    window->resize(1100, 850);
    settle();
    EXPECT_TRUE(editor->isWide());
    EXPECT_FALSE(tabs->isVisible());
    EXPECT_TRUE(editor->options()->isVisible());
    EXPECT_TRUE(part(QStringLiteral("printingDesignPreview"))->isVisible());
    // Options and preview side by side, tops aligned.
    EXPECT_LT(editor->options()->geometry().right(), part(QStringLiteral("printingDesignPreview"))->geometry().left());
    EXPECT_EQ(editor->options()->geometry().top(), part(QStringLiteral("printingDesignPreview"))->geometry().top());
}

TEST_F(DesignEditorTest, TheProgressBoxShowsUntilTheStoredDesignArrivesThenTheStoredValues) {
    // A stored design that is still loading.
    StateHolder<AsyncValue<BillingPreviewModel>> source(AsyncValue<BillingPreviewModel>::loading());
    // The override is in place before the editor opens, so the editor reads this still loading
    // store and not the one backed by the database.
    context.override(billingDesignStoreProvider, [&source](AppContext&) {
        return std::make_shared<PrintDesignStore>(
            source, [](BillingPreviewModel) { return storedDesign(Result<void>::success()); });
    });
    openEditor("billing");
    QWidget* loading = part(QStringLiteral("printingDesignLoading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->height(), PrintingDesignSection::kLoadingHeight);
    // While loading there are no options and no save button, so nothing can be edited or stored
    // before the design is known.
    EXPECT_EQ(editor->options(), nullptr);
    EXPECT_EQ(part(QStringLiteral("printingDesignSave")), nullptr);

    // The three values below are traced separately: the name to a field, the paper to the preview
    // format (58mm gives ticket_58), and the flag to an unticked box.
    BillingPreviewModel stored;
    stored.businessName = QStringLiteral("Panadería Sol");
    stored.paperSize = QStringLiteral("58mm");
    stored.showUnitPrice = false;
    source.set(AsyncValue<BillingPreviewModel>::data(stored));
    settle();
    EXPECT_EQ(part(QStringLiteral("printingDesignLoading")), nullptr);
    EXPECT_EQ(as<BillingPreviewModel>(editor->liveRecord()), stored);
    auto* ticket = dynamic_cast<TicketPreviewWidget*>(editor->preview()->preview());
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->record(), stored);
    EXPECT_EQ(ticket->format(), QStringLiteral("ticket_58"));
    openPanel(PrintingDesignOptions::header);
    EXPECT_EQ(part<QLineEdit>(QStringLiteral("designBusinessName"))->text(), QStringLiteral("Panadería Sol"));
    openPanel(PrintingDesignOptions::detail);
    EXPECT_FALSE(box("showUnitPrice")->isChecked());
}

TEST_F(DesignEditorTest, TheAccordionKeepsAtMostOnePanelOpen) {
    openEditor("billing");
    PrintingDesignOptions* options = editor->options();
    tap(PrintingDesignOptions::header);
    EXPECT_TRUE(options->isOpen(PrintingDesignOptions::header));
    ASSERT_NE(part(QStringLiteral("printingHeaderPanel")), nullptr);

    // Opening the second panel must close the first without a tap on it.
    tap(PrintingDesignOptions::totals);
    EXPECT_FALSE(options->isOpen(PrintingDesignOptions::header));
    EXPECT_TRUE(options->isOpen(PrintingDesignOptions::totals));
    EXPECT_EQ(part(QStringLiteral("printingHeaderPanel")), nullptr);  // dropped on closing
    EXPECT_NE(part(QStringLiteral("printingTotalPanel")), nullptr);

    // A tap on the open panel closes it and opens no other, so having none open is a valid state.
    tap(PrintingDesignOptions::totals);
    for (int i = 0; i < PrintingDesignOptions::kPanels; ++i) {
        EXPECT_FALSE(options->isOpen(PrintingDesignOptions::Panel(i)));
        // A closed card holds no panel at all. Pointers to a panel's fields must therefore not be
        // kept across a close.
        EXPECT_EQ(options->card(PrintingDesignOptions::Panel(i))->panel(), nullptr);
    }
}

TEST_F(DesignEditorTest, ATapOnTheTitleRowSwitchesThePanel) {
    openEditor("closing");
    PrintingExpandable* card = editor->options()->card(PrintingDesignOptions::footer);
    QWidget* row = card->findChild<QWidget*>(QStringLiteral("printingExpandableTitleRow"));
    // The click goes to the title row itself, so the whole row has to react and not just a button
    // inside it.
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    EXPECT_TRUE(editor->options()->isOpen(PrintingDesignOptions::footer));
    EXPECT_NE(part(QStringLiteral("printingFooterPanel")), nullptr);
}

TEST_F(DesignEditorTest, CancelAfterATickKeepsTheTickOnTheNextOpening) {
    openEditor("billing");
    openPanel(PrintingDesignOptions::detail);
    // Starts unticked, so the single click below ticks it.
    ASSERT_FALSE(box("showColumnHeaders")->isChecked());
    box("showColumnHeaders")->click();
    settle();
    // The tick was stored when it was clicked. Cancel closes the editor and has nothing to take
    // back.
    click(part<QAbstractButton>(QStringLiteral("printingDesignCancel")));
    EXPECT_EQ(closes->count(), 1);
    EXPECT_EQ(toastText(), QString());  // only "Guardar" confirms
    closeEditor();

    openEditor("billing");
    openPanel(PrintingDesignOptions::detail);
    EXPECT_TRUE(box("showColumnHeaders")->isChecked());
    EXPECT_TRUE(storedInvoice().showColumnHeaders);
}

TEST_F(DesignEditorTest, TheCrossAsksToCloseWithoutStoring) {
    openEditor("closing");
    // Taken after opening, so saves made while the editor was being set up would not count against
    // the cross.
    const int before = saves;
    click(part<QAbstractButton>(QStringLiteral("printingDesignClose")));
    EXPECT_EQ(closes->count(), 1);
    EXPECT_EQ(saves, before);
    EXPECT_EQ(part<QAbstractButton>(QStringLiteral("printingDesignClose"))->toolTip(), QStringLiteral("Cerrar"));
}

TEST_F(DesignEditorTest, SaveWithoutAChangeStoresAgainAndCloses) {
    for (const char* kind : {"billing", "closing"}) {
        SCOPED_TRACE(kind);
        openEditor(kind);
        const int before = saves;
        click(part<QAbstractButton>(QStringLiteral("printingDesignSave")));
        // Save doesn't compare with the stored record first; even an untouched design is written
        // once more.
        EXPECT_EQ(saves, before + 1);
        // Expected to be 1 in both rounds, so the count starts afresh with each opened editor.
        EXPECT_EQ(closes->count(), 1);
        EXPECT_EQ(toastText(), QString::fromUtf8("Diseño guardado correctamente ✅"));
        EXPECT_EQ(toast->kind(), ToastKind::success);
        closeEditor();
    }
}

TEST_F(DesignEditorTest, SaveWaitsForItsStoreBeforeClosing) {
    late = true;
    openEditor("closing");
    click(part<QAbstractButton>(QStringLiteral("printingDesignSave")));
    // The save is still held back by the timers. Closing now would leave the user no place to see
    // a failure.
    EXPECT_EQ(closes->count(), 0);
    finishSaves();
    EXPECT_EQ(closes->count(), 1);
}

TEST_F(DesignEditorTest, AFailedStoreKeepsTheDialogOpenAndShowsTheErrorInRed) {
    openEditor("billing");
    // Writes are refused after the editor has opened, so the design loads normally and the failure
    // belongs to the save alone.
    refuseWrites(QStringLiteral("billing_settings"));
    click(part<QAbstractButton>(QStringLiteral("printingDesignSave")));
    EXPECT_EQ(closes->count(), 0);
    EXPECT_EQ(toast->kind(), ToastKind::error);
    // The reason is looked for inside the toast, since the message may wrap it in other words.
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
    EXPECT_NE(toastText(), QString::fromUtf8("Diseño guardado correctamente ✅"));
    // The published error replaces the editor with its text.
    EXPECT_TRUE(
        labelText(editor, "printingDesignError").startsWith(QString::fromUtf8("Error configuración factura:\n")));
    EXPECT_TRUE(labelText(editor, "printingDesignError").contains(QStringLiteral("disco lleno")));
    // With the error text in place of the editor, its save button is gone as well.
    EXPECT_EQ(part(QStringLiteral("printingDesignSave")), nullptr);
}

TEST_F(DesignEditorTest, AFailedPanelStoreShowsTheCashReportErrorText) {
    openEditor("closing");
    openPanel(PrintingDesignOptions::totals);
    refuseWrites(QStringLiteral("closing_settings_table"));
    // This failure starts from a tick and not from the save button, and must still reach the
    // editor through the published state.
    box("showMovementsDetail")->click();
    settle();
    EXPECT_TRUE(
        labelText(editor, "printingDesignError").startsWith(QString::fromUtf8("Error configuración cierre:\n")));
    EXPECT_EQ(editor->options(), nullptr);
}

TEST_F(DesignEditorTest, QuickKeystrokesAllSurviveLateStoresAndTheLastIsStoredAndShown) {
    openEditor("billing");
    // The printer section chooses its printer while the editor is open.
    BillingSettingsNotifier& printer = context.read(billingSettingsProvider);
    BillingSettingsModel chosen = *printer.state().value();
    chosen.autoPrint = true;
    chosen.paperSize = QStringLiteral("A4");
    chosen.printerName = QStringLiteral("Caja");
    chosen.printerMacAddress = QStringLiteral("AA:BB:CC:DD:EE:FF");
    chosen.templateJson = QStringLiteral("{\"v\":2}");
    chosen.showQuantityDialog = false;
    chosen.enableCreditSales = true;
    ASSERT_TRUE(printer.saveSettings(chosen).ok());
    const QString printerColumns = QStringLiteral(
        "auto_print, paper_size, printer_name, printer_mac_address, template_json, show_quantity_dialog, "
        "enable_credit_sales");
    // The invoice design and the printer settings share the billing_settings table. This snapshot
    // of the printer columns is compared again after all the design saves.
    const QStringList printerBefore =
        rows(database->connection(), "SELECT " + printerColumns + " FROM billing_settings");
    // Makes sure the settings above really reached the row, in column order, with true stored as 1
    // and false as 0. Otherwise two equal but unset rows would satisfy the last check.
    ASSERT_EQ(printerBefore, QStringList{"1|A4|Caja|AA:BB:CC:DD:EE:FF|{\"v\":2}|0|1"});

    // Switched on after the printer settings are stored, so the delay concerns the typing that
    // follows.
    late = true;
    auto* field = dynamic_cast<PrintingHeaderPanel*>(openPanel(PrintingDesignOptions::header))->businessField();
    field->setFocus();
    const QString typed = QStringLiteral("Panaderia La Espiga del Sur 12");
    // The length is also the number of saves expected further down, one for each key.
    ASSERT_EQ(typed.size(), 30);
    for (const QChar c : typed) {
        QTest::keyClicks(field, QString(c));
        // Stores complete meanwhile, each publishing an older record.
        timers.advance(15ms);
        settle();
    }
    // Older records were published during the typing. Had one of them refilled the field, letters
    // typed since then would be missing here.
    EXPECT_EQ(field->text(), typed);
    // Without saves still waiting at this point the test would not have covered the overlap it is
    // about.
    EXPECT_GT(storeOf("billing").pending(), 0);  // the stores really were behind
    finishSaves();
    // Thirty keys give thirty saves: the store works through the queue and doesn't merge or drop
    // any.
    EXPECT_EQ(saves, 30);
    EXPECT_EQ(field->text(), typed);
    EXPECT_EQ(as<BillingPreviewModel>(editor->liveRecord()).businessName, typed);
    EXPECT_EQ(storedInvoice().businessName, typed);
    // The sheet chosen before is what the preview lays out.
    auto* sheet = dynamic_cast<A4PreviewWidget*>(editor->preview()->preview());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->record().businessName, typed);
    // Thirty design saves went to the same table, so a save that wrote the whole row from an older
    // copy would show up here.
    EXPECT_EQ(rows(database->connection(), "SELECT " + printerColumns + " FROM billing_settings"), printerBefore);
}

TEST_F(DesignEditorTest, TheInvoicePreviewFollowsThePaperChosenWhileItIsOpen) {
    openEditor("billing");
    BillingSettingsNotifier& printer = context.read(billingSettingsProvider);
    // The copy changes the paper alone. The lambda returns nothing, as ASSERT_TRUE needs a void
    // function.
    const auto choose = [&](const char* paper) {
        ASSERT_TRUE(printer.saveSettings(printer.state().value()->copyWith({.paperSize = QString(paper)})).ok());
        settle();
    };
    choose("58mm");
    auto* ticket = dynamic_cast<TicketPreviewWidget*>(editor->preview()->preview());
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->format(), QStringLiteral("ticket_58"));
    // The paper belongs to the printer settings, yet the live record of the design has to take it
    // over as well.
    EXPECT_EQ(as<BillingPreviewModel>(editor->liveRecord()).paperSize, QStringLiteral("58mm"));
    choose("A4");
    EXPECT_NE(dynamic_cast<A4PreviewWidget*>(editor->preview()->preview()), nullptr);
    choose("80mm");
    // Fetched again because the A4 step put another widget in place of the ticket; the earlier
    // pointer must not be used after it.
    ticket = dynamic_cast<TicketPreviewWidget*>(editor->preview()->preview());
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->format(), QStringLiteral("ticket_80"));
}

TEST_F(DesignEditorTest, StoresLeftWaitingWhenTheEditorClosesStillEndStoredAndShowOnReopening) {
    late = true;
    openEditor("closing");
    openPanel(PrintingDesignOptions::detail);
    // Two saves are queued and neither has finished when the editor is closed, so the store has to
    // go on without the editor that asked for them.
    box("showDifference")->click();
    box("showTotalSales")->click();
    click(part<QAbstractButton>(QStringLiteral("printingDesignCancel")));
    closeEditor();
    openEditor("closing");
    openPanel(PrintingDesignOptions::detail);
    EXPECT_FALSE(box("showDifference")->isChecked());  // the waiting change, not the older stored one
    // Running out the queue publishes the first save before the second. The reopened editor must
    // end with both ticks off and not stay at the state in between.
    finishSaves();
    EXPECT_FALSE(storedClosing().showDifference);
    EXPECT_FALSE(storedClosing().showTotalSales);
    EXPECT_FALSE(box("showTotalSales")->isChecked());
}

TEST_F(DesignEditorTest, TestPrintGoesToTheFamilysPrinterOrNowhere) {
    const struct {
        const char* kind;
        const char* invoicePrinter;
        const char* reportPrinter;
        const char* sentTo;  // empty: nothing printed
    } cases[] = {
        {"billing", "Caja", "Reportes", "Caja"}, {"billing", "Ninguna", "Reportes", ""},
        {"billing", "None", "Reportes", ""},     {"billing", "Sunmi", "Reportes", ""},
        {"billing", "", "Reportes", ""},         {"closing", "Caja", "Reportes", "Reportes"},
        {"closing", "Caja", "Ninguna", ""},      {"closing", "Caja", "Sunmi", ""},
    };
    // For invoices, an empty name, "Ninguna", "None" and "Sunmi" all count as no printer here, and
    // the report's printer is no fallback. The cash report likewise ignores the invoice's "Caja"
    // when its own choice is "Ninguna" or "Sunmi".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.invoicePrinter + " / " + c.reportPrinter);
        BillingSettingsNotifier& billing = context.read(billingSettingsProvider);
        BillingSettingsModel invoice = *billing.state().value();
        invoice.printerName = QString::fromUtf8(c.invoicePrinter);
        // Both printers are stored before the editor opens, so each round starts with its own pair
        // whatever the previous one left.
        ASSERT_TRUE(billing.saveSettings(invoice).ok());
        ClosingSettingsNotifier& closing = context.read(closingSettingsProvider);
        ClosingPreviewModel report = *closing.state().value();
        report.printerName = QString::fromUtf8(c.reportPrinter);
        ASSERT_TRUE(closing.save(report).ok());
        // The printing service is shared by all rounds and keeps what was sent, so each round
        // compares with its own starting size.
        const std::size_t before = printing->sent().size();
        const int listingsBefore = printing->listings();
        // The wait below ends at the first toast text, so one left over from the round before
        // would end it at once.
        toast->clear();

        openEditor(c.kind);
        click(part<QAbstractButton>(QStringLiteral("printingDesignTest")));
        // The print runs on the manual timers, so the clock is moved until a toast appears, for at
        // most ten seconds of test time.
        test_support::advanceUntil(
            timers, [&] { return !toastText().isEmpty(); }, 10s);
        // Looks at the first character: an empty sentTo begins with the terminating zero and means
        // nothing may be printed.
        if (*c.sentTo) {
            // An assertion and not an expectation, because back() on the next line needs at least
            // one entry.
            ASSERT_EQ(printing->sent().size(), before + 1);
            EXPECT_EQ(printing->sent().back().printer, QString::fromUtf8(c.sentTo));
            EXPECT_EQ(toastText(), QString::fromUtf8("Documento enviado correctamente a la impresora 🖨️"));
        } else {
            EXPECT_EQ(printing->sent().size(), before);
            // Not even the list of printers may be asked for: the missing choice is noticed before
            // the service is used.
            EXPECT_EQ(printing->listings(), listingsBefore);
            // The message names the setting to fill in, so it differs by kind. The string_view
            // makes this a comparison of text and not of pointers.
            EXPECT_EQ(toastText(), noPrinterMessage(std::string_view(c.kind) == "closing" ? PrinterSetting::cash
                                                                                          : PrinterSetting::invoices));
        }
        closeEditor();
    }
}

TEST(DesignSamplePrinter, InvoicesTakeTheInvoicePrinterAndCashReportsTheirOwn) {
    ClosingPreviewModel report;
    report.printerName = QStringLiteral("Reportes");
    EXPECT_EQ(designSamplePrinter(BillingPreviewModel{}, QStringLiteral("Caja")), QStringLiteral("Caja"));
    // No invoice printer stays no printer; it isn't replaced by a default.
    EXPECT_EQ(designSamplePrinter(BillingPreviewModel{}, std::nullopt), std::nullopt);
    EXPECT_EQ(designSamplePrinter(report, QStringLiteral("Caja")), QStringLiteral("Reportes"));
    // The report carries its printer in its own record, so a missing invoice printer makes no
    // difference to it.
    EXPECT_EQ(designSamplePrinter(report, std::nullopt), QStringLiteral("Reportes"));
}
