// The print design editor for invoices and for cash reports, in the dialog
// frame its host pages give it (at most 1000 x 850), over a database of its
// own with a filled-in design; with and without a panel open. The window size
// decides between the columns (from 1100 px) and the tabs.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/print_design_dialog.h"
#include "presentation/screens/settings/printing/design/printing_design_options.h"
#include "presentation/screens/settings/printing/design/printing_design_section.h"
#include "presentation/utils/shell_colors.h"

#include <QDir>
#include <QLayout>
#include <QVBoxLayout>

namespace {

// Opens the print design editor for invoices or cash reports with a chosen panel, over one context
// that is seeded on first use and then shared. The context saves a filled-in design of both kinds
// before any editor reads it. From there editorScene turns a row of the table into a scene, and
// openEditor builds the page, its overlays and the dialog when that scene runs. The context is
// allocated once and never deleted, so the editors can refer to it until the process ends.
AppContext& designContext() {
    static AppContext* made = [] {
        auto* context = new AppContext;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-design-editor-scenes");
        // Clears the folder while no database is open in it, so designs saved by an earlier run
        // don't show up in the pictures.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        static AppDatabase database(AppDatabaseConnection::atPath(folder + QStringLiteral("/app_database.sqlite")));
        context->override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        AppScope::set(context);
        BillingPreviewNotifier& invoice = context->read(billingPreviewProvider);
        // Works on a copy of the current design and saves it whole, so fields not set here keep
        // their values. The dereference needs the state to be loaded by now.
        BillingPreviewModel design = *invoice.state().value();
        design.businessName = QStringLiteral("Panadería La Espiga");
        design.phone = QStringLiteral("2222-3333");
        design.address = QStringLiteral("Barrio Escalante, San José");
        design.showColumnHeaders = true;
        invoice.save(design);
        ClosingSettingsNotifier& closing = context->read(closingSettingsProvider);
        ClosingPreviewModel report = *closing.state().value();
        report.businessName = QStringLiteral("Panadería La Espiga");
        report.phone = QStringLiteral("2222-3333");
        // Turns one section off, so the report in the pictures is not simply the complete one.
        report.showWithdrawals = false;
        closing.save(report);
        return context;
    }();
    return *made;
}

// The editor as its host opens it: a dialog of at most 1000 x 850.
PrintingDesignSection* openEditor(QWidget& window, const QString& kind, int panel) {
    // The dialog needs a page to be opened from; this plain one only fills the window with the
    // surface colour behind it.
    auto* page = new QWidget(&window);
    page->setObjectName(QStringLiteral("designScenePage"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#designScenePage { background: %1; }").arg(look::surface(page).name()));
    window.layout()->addWidget(page);
    // Made before the dialog is opened, so that the window already has a host to put it on.
    new DialogHost(nullptr, &window);
    new Toast(&window);
    DialogLayer* layer = openPrintDesignDialog(page, settingsPagesDeps(designContext()), kind);
    // The dialog's content is wrapped around the editor, so the editor is searched for among its
    // children; the line below needs it to be found.
    auto* editor = layer->content()->findChild<PrintingDesignSection*>();
    // A negative panel means that none is opened. Otherwise toggle flips a panel of a newly made
    // editor, which opens it because they start closed; the options can be absent, and then
    // nothing is toggled.
    if (panel >= 0 && editor->options()) editor->options()->toggle(PrintingDesignOptions::Panel(panel));
    return editor;
}

// The kind is turned into a QString inside the capture, so the scene owns its text and can run
// long after this call. Descriptions are read as UTF-8 for their accents, names and kinds as
// Latin-1.
Scene editorScene(const char* name, const char* description, const char* kind, int panel) {
    return {QString::fromLatin1(name), QString::fromUtf8(description),
            [kind = QString::fromLatin1(kind), panel](QWidget& window) { openEditor(window, kind, panel); }};
}

}  // namespace

// The panel enumerators convert to int, which leaves -1 free to mean no panel. The two kinds share
// "header" and "footer" but differ in the middle one: "totals" for invoices, "detail" for cash
// reports. Opening is done within the setup itself, so these scenes carry no ready check.
std::vector<Scene> designEditorScenes() {
    return {
        editorScene("design:billing", "the invoice design editor, every panel closed", "billing", -1),
        editorScene("design:billing-header", "the invoice design editor with \"Encabezado\" open", "billing",
                    PrintingDesignOptions::header),
        editorScene("design:billing-totals", "the invoice design editor with \"Totales y valores\" open", "billing",
                    PrintingDesignOptions::totals),
        editorScene("design:billing-footer", "the invoice design editor with \"Pie de página\" open", "billing",
                    PrintingDesignOptions::footer),
        editorScene("design:closing", "the cash-report design editor, every panel closed", "closing", -1),
        editorScene("design:closing-header", "the cash-report design editor with \"Encabezado\" open", "closing",
                    PrintingDesignOptions::header),
        editorScene("design:closing-detail", "the cash-report design editor with \"Resumen principal\" open", "closing",
                    PrintingDesignOptions::detail),
        editorScene("design:closing-footer", "the cash-report design editor with \"Pie de página\" open", "closing",
                    PrintingDesignOptions::footer),
    };
}
