// The dashboard's sales over a shop file: the summary and the open closure's
// sales, and the sale's panel over them. The file is TOLVANO_SHOP_FILE (a
// copy of a generated shop, say), else the user's database; nobody is logged
// in, so the void buttons show their padlock.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/widgets/home/sale_detail_panel.h"
#include "presentation/screens/widgets/home/summary_section.h"
#include "presentation/screens/widgets/home/ventas_table.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/side_sheet.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// Both scenes share one context, made on the first call and kept until the program ends. The flag
// lets the override and the scope be set once, however many scenes are built. The override goes in
// before the context is handed out, so a caller's first read of the database already gets the shop
// file.
AppContext& shopContext() {
    static AppContext context;
    static bool made = false;
    if (!made) {
        made = true;
        const QString file = qEnvironmentVariable("TOLVANO_SHOP_FILE");
        if (!file.isEmpty()) {
            // Static because the provider just borrows it: a local database would be gone when
            // this block ends, while the context goes on handing it out. It is opened when the
            // variable holds a path and not otherwise.
            static AppDatabase database(AppDatabaseConnection::atPath(file));
            context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        }
        AppScope::set(&context);
    }
    return context;
}

// A guarded pointer: it turns null when the window takes its table down, so a late readiness check
// sees null instead of a dead table.
QPointer<VentasTable> shown;

// The rows on screen have their payments and have grown to their lines.
bool rowsSettled() {
    // No table gives false and the tool goes on waiting; a table with no rows gives true, so a
    // shop without sales is captured at once.
    if (!shown || shown->model()->rowCount() == 0) return shown != nullptr;
    // Eight rows at most are looked at: with 3 sales rows 0 to 2, with 200 sales rows 0 to 7. A
    // single row whose one chip is "Pend." holds the capture back.
    for (int row = 0; row < std::min(8, shown->model()->rowCount()); ++row)
        if (shown->paymentChips(row) == QStringList{QStringLiteral("Pend.")}) return false;
    return true;
}

VentasTable* dashboard(QWidget& window) {
    AppContext& context = shopContext();
    // The result is dropped: the provider is read here so that it has been asked for before the
    // summary and the table are built.
    context.read(paymentMethodProvider);
    auto* page = new QWidget(&window);
    page->setObjectName(QStringLiteral("MainContent"));
    page->setAttribute(Qt::WA_StyledBackground);
    // The selector names the page, so the colour stays on it; a bare background rule would reach
    // its children too.
    page->setStyleSheet(QStringLiteral("#MainContent { background: %1; }").arg(look::surface(page).name()));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 10);
    column->setSpacing(10);
    column->addWidget(new SummarySection(homeScreenDeps(context), page));
    auto* table = new VentasTable(homeScreenDeps(context), page);
    column->addWidget(table, 1);
    window.layout()->addWidget(page);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    shown = table;
    return table;
}

}  // namespace

std::vector<Scene> salesScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("sales:dashboard"), QStringLiteral("the open closure's summary and sales"),
                    [](QWidget& window) { dashboard(window); }, rowsSettled});
    list.push_back({QStringLiteral("sales:detail"), QStringLiteral("the newest sale's panel over the dashboard"),
                    [](QWidget& window) {
                        VentasTable* table = dashboard(window);
                        // The press waits until the event loop has run for 200 ms. The table is
                        // the timer's context, so the press is dropped if the table goes first.
                        // Without sales nothing is pressed and the readiness below never holds.
                        QTimer::singleShot(200, table, [table] {
                            if (table->model()->rowCount() > 0) table->pressView(0);
                        });
                    },
                    [] {
                        // The readiness test is given no window, so it searches the top-level
                        // widgets of the application for the sheet.
                        for (QWidget* top : QApplication::topLevelWidgets())
                            for (SideSheet* sheet : top->findChildren<SideSheet*>()) {
                                auto* panel = sheet->findChild<SaleDetailPanel*>();
                                // Ready means the sheet is visible, its panel has arrived at x 0
                                // and the sale's payments are there; failing one of these, the
                                // search goes on.
                                if (sheet->panel()->x() == 0 && sheet->isVisible() && panel &&
                                    !panel->payments().empty())
                                    return true;
                            }
                        return false;
                    }});
    return list;
}
