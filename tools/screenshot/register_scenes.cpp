// The cash movement dialogs and the register's movement panel over the
// register scene of tests/support, seeded into a fresh file in the
// temporary folder (nobody logged in, shifts off).

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/cash_movements/add_withdraw_controller.h"
#include "presentation/screens/register/cash_movements/add_withdraw_methods_table.h"
#include "presentation/screens/register/cash_movements/add_withdraw_success_dialog.h"
#include "presentation/screens/register/closure_movements/closure_movements.h"
#include "presentation/screens/register/closure_movements/closure_movements_modal.h"
#include "presentation/utils/shell_colors.h"
#include "support/register_scene.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Offers screenshot scenes for the register, each pairing a name and a description with a function
// that builds it in a given window and, for some, a second function that tells when it is ready.
// The scenes share one seeded database and context, made on first use and kept until the process
// ends. Dialogs open from timers once the event loop turns, after the page under them is built,
// and the readiness functions look at file-level state that those callbacks fill in.
struct Shop {
    AppContext context;
    RegisterScene scene;
};

Shop& shop() {
    // The initialiser runs once, so later scenes reuse the same context and rows; the object is
    // never deleted, which keeps the references and pointers handed out valid.
    static Shop* made = [] {
        auto* s = new Shop;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-register-scene.sqlite");
        // Rows left by an earlier run must not mix with the seed.
        QFile::remove(path);
        // Static because the provider below refers to it long after this lambda has returned.
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        s->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        // The scene's last event falls at minute 160, so starting 180 minutes back puts everything
        // in the past, the newest 20 minutes ago.
        s->scene = RegisterScene::seed(database, QDateTime::currentDateTime().addSecs(-3 * 3600), QStringLiteral("-"));
        AppScope::set(&s->context);
        return s;
    }();
    return *made;
}

// The window must already have a layout. The object name limits the style sheet to this widget and
// lets a scene find it again.
void page(QWidget& window) {
    auto* content = new QWidget(&window);
    content->setObjectName(QStringLiteral("MainContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#MainContent { background: %1; }").arg(look::surface(content).name()));
    window.layout()->addWidget(content);
    new DialogHost(nullptr, &window);
    new Toast(&window);
}

bool filled = false;
// Goes null when the panel is destroyed with its window, hence the null checks before its rows are
// read.
QPointer<ClosureMovements> listed;

void dialog(QWidget& window, const QString& type, std::function<void(AddWithdrawByMethodModal*)> fill = {}) {
    page(window);
    Shop& s = shop();
    // The callback outlives this call, so `type` and `fill` are copied; `s` can be a reference
    // because the shop is never destroyed. With the window as context, nothing fires once it is
    // gone.
    QTimer::singleShot(0, &window, [&window, &s, type, fill] {
        showAddWithdrawByMethodModal(&window, registerScreenDeps(s.context), int(s.scene.closure), type);
        auto* shown = window.findChild<AddWithdrawByMethodModal*>();
        if (shown && fill) fill(shown);
        filled = true;
    });
}

}  // namespace

// Building the list seeds nothing: that waits until a scene's function or its timer first calls
// shop().
std::vector<Scene> registerScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("register:add"), QStringLiteral("money put into the register, by method"),
                    [](QWidget& window) { dialog(window, QStringLiteral("add")); }});
    list.push_back({QStringLiteral("register:withdraw"),
                    QStringLiteral("a withdrawal with one amount above what its method holds"),
                    [](QWidget& window) {
                        (void)shop().context.read(generalSettingsProvider).updatePersonalExpenseEnabled(true);
                        dialog(window, QStringLiteral("withdraw"), [](AddWithdrawByMethodModal* shown) {
                            shown->table()->field(QStringLiteral("Efectivo"))->setText(QStringLiteral("1,500.00"));
                            // Sinpe holds 1,700 in the seeded closure, so 2,000 exceeds it, while
                            // 1,500 in cash stays well within its 12,700.
                            shown->table()->field(QStringLiteral("Sinpe"))->setText(QStringLiteral("2000"));
                            shown->controller().setPersonalExpense(true);
                        });
                    },
                    [] { return filled; }});
    list.push_back({QStringLiteral("register:withdraw-locked"), QStringLiteral("a withdrawal with hidden balances"),
                    [](QWidget& window) {
                        auto& settings = shop().context.read(generalSettingsProvider);
                        (void)settings.updateShowCurrentSaleData(true);
                        (void)settings.updateHideCashInMovements(true);
                        dialog(window, QStringLiteral("withdraw"));
                    }});
    list.push_back({QStringLiteral("register:success"), QStringLiteral("the success dialog after a withdrawal"),
                    [](QWidget& window) {
                        page(window);
                        CashMovementModel movement;
                        // Withdrawals carry a negative amount, as the seeded ones do; this
                        // movement exists only in memory.
                        movement.amount = -500;
                        movement.type = QStringLiteral("withdraw");
                        QTimer::singleShot(0, &window, [&window, movement] {
                            AddWithdrawSuccessDialog::show(&window, registerScreenDeps(shop().context), false,
                                                           {movement});
                        });
                    }});
    list.push_back({QStringLiteral("register:movements"), QStringLiteral("the register's movement panel"),
                    [](QWidget& window) {
                        page(window);
                        auto* content = window.findChild<QWidget*>(QStringLiteral("MainContent"));
                        auto* row = new QHBoxLayout(content);
                        row->setContentsMargins(20, 16, 20, 16);
                        row->addStretch(3);
                        listed = new ClosureMovements(registerScreenDeps(shop().context), content);
                        // Stretches of 3 and 2 give the panel about two fifths of the width: in a
                        // 1,000-pixel window, 960 remain inside the margins and it gets some 384.
                        row->addWidget(listed, 2);
                    },
                    [] {
                        // A few turns more, for the rows' layout to settle.
                        static int turns = 0;
                        // The counter moves only once the rows are in, since && stops earlier; the
                        // eleventh such call is the first to answer true.
                        return listed && listed->rows().size() >= 11 && ++turns > 10;
                    }});
    list.push_back({QStringLiteral("register:movements-all"), QStringLiteral("the dialog of all movements"),
                    [](QWidget& window) {
                        page(window);
                        listed = new ClosureMovements(registerScreenDeps(shop().context), &window);
                        // The panel only supplies the rows here, so it stays hidden and out of the
                        // layout.
                        listed->hide();
                        // Once the panel has every row, as "Ver todos" would open it.
                        auto* wait = new QTimer(&window);
                        QObject::connect(wait, &QTimer::timeout, &window, [&window, wait] {
                            if (!listed || listed->rows().size() < 11) return;
                            // Stopped before the dialog opens, so that a later tick cannot open a
                            // second one.
                            wait->stop();
                            ClosureMovementsModal::show(&window, registerScreenDeps(shop().context), listed->rows());
                            filled = true;
                        });
                        wait->start(20);
                    },
                    [] { return filled; }});
    return list;
}
