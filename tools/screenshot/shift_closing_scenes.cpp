// The shift count, its summary cases, the register card's question and the
// accumulated invoices over the register scene of tests/support, seeded into
// a fresh file in the temporary folder. Nobody is logged in, so the sellers'
// hiding rule applies when its switches are on.

#include "scenes.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"
#include "support/register_scene.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Keeps the context and the seeded shift and closure together, so that a scene can hand a seeded
// id to a dialog that looks it up through the same context. The builders below first hang a dialog
// host and a toast on the window, then open their dialog from the event loop; the scenes that fill
// something in report through `filled`.
struct ShiftShop {
    AppContext context;
    RegisterScene scene;
};

// Seeds the shop on the first call and returns the same one afterwards, so what one scene stores
// is still there for the next in the same process.
ShiftShop& shop() {
    static ShiftShop* made = [] {
        auto* s = new ShiftShop;
        const QString path = QDir::tempPath() + QStringLiteral("/tolvano-shift-scene.sqlite");
        // Removed before the database opens, since seeding over an old file would mix two runs.
        QFile::remove(path);
        static AppDatabase database(AppDatabaseConnection::atPath(path));
        s->context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        // Seeding writes to the database directly, with a time 3 * 3600 = 10800 seconds before
        // now, so the scene's times follow the moment of the run.
        s->scene = RegisterScene::seed(database, QDateTime::currentDateTime().addSecs(-3 * 3600), QStringLiteral("-"));
        AppScope::set(&s->context);
        (void)s->context.read(generalSettingsProvider).updateAccumulatedInvoiceEnabled(true);
        return s;
    }();
    return *made;
}

// Sets the hiding switches in the shop's stored settings; `result` decides whether the closing
// result is hidden too. Call it before the dialog is opened, so that the dialog is built with the
// switches on.
void hideAmounts(bool result) {
    auto& settings = shop().context.read(generalSettingsProvider);
    (void)settings.updateShowCurrentSaleData(true);
    (void)settings.updateHideCashInClosing(true);
    (void)settings.updateHideClosingIndicator(result);
}

// The window owns both objects. The builders call this before they schedule a dialog, so the host
// is there when the dialog opens.
void host(QWidget& window) {
    new DialogHost(nullptr, &window);
    new Toast(&window);
}

// The modal that count() is filling. It turns null if the modal is destroyed, which the fill timer
// checks for on each tick.
QPointer<CloseShiftModal> counting;
// The ready signal of the count and accumulated invoice scenes, raised once their dialog has been
// filled in.
bool filled = false;

// Beto's count with a few amounts typed: cash short, Sinpe over.
void count(QWidget& window, bool type) {
    host(window);
    ShiftShop& s = shop();
    // Stored before the modal opens, so the invoice is already in the closure when the modal loads
    // its totals.
    addAccumulatedInvoice(s.context, s.scene.closure, QStringLiteral("Panadería La Espiga"), 18500);
    // Opening waits for the event loop, after the builder has returned. With the window as context
    // object, the call is dropped if the window goes first.
    QTimer::singleShot(0, &window, [&window, &s, type] {
        const auto shift = s.context.read(workShiftRepositoryProvider).getShiftById(s.scene.betoShift);
        CloseShiftModal::present(&window, registerScreenDeps(s.context), *shift);
        counting = window.findChild<CloseShiftModal*>();
        auto* fill = new QTimer(&window);
        QObject::connect(fill, &QTimer::timeout, &window, [fill, type] {
            // The totals load after the modal appears, so the timer looks again every 20 ms until
            // they are there.
            if (!counting || !counting->totalsLoaded()) return;
            auto* cash = counting->findChild<QLineEdit*>(QStringLiteral("closureCount_Efectivo"));
            if (!cash) return;  // the rows come with the next rebuild
            // Stopped before typing, so the amounts are entered once.
            fill->stop();
            if (type) {
                cash->setText(QStringLiteral("10,150"));
                if (auto* sinpe = counting->findChild<QLineEdit*>(QStringLiteral("closureCount_Sinpe")))
                    sinpe->setText(QStringLiteral("250"));
            }
            filled = true;
        });
        fill->start(20);
    });
}

// Opens the summary for a given difference: below zero is a shortage, above zero a surplus. The
// callback is a coroutine that answers false at once, so nothing is done on its behalf.
void summary(QWidget& window, double difference) {
    host(window);
    QTimer::singleShot(0, &window, [&window, difference] {
        ShiftClosureSummaryDialog::show(&window, registerScreenDeps(shop().context), difference, false,
                                        []() -> QCoro::Task<bool> { co_return false; });
    });
}

QPointer<AccumulatedInvoiceDialog> invoices;

void accumulated(QWidget& window, bool edit) {
    host(window);
    ShiftShop& s = shop();
    addAccumulatedInvoice(s.context, s.scene.closure, QStringLiteral("Panadería La Espiga"), 18500);
    // The second invoice has no customer name and an amount with decimals, so the list shows both
    // kinds of row.
    addAccumulatedInvoice(s.context, s.scene.closure, std::nullopt, 4250.5);
    QTimer::singleShot(0, &window, [&window, &s, edit] {
        AccumulatedInvoiceDialog::show(&window, registerScreenDeps(s.context), s.scene.closure);
        invoices = window.findChild<AccumulatedInvoiceDialog*>();
        if (!invoices) return;
        if (edit) {
            // The value is null until the list has loaded, hence the check before the last invoice
            // is taken for editing.
            const auto* list = s.context.read(accumulatedInvoicesProvider).watch(s.scene.closure)->state().value();
            if (list && !list->empty()) invoices->startEdit(list->back());
        } else {
            // Saving an amount of 0 is what brings up the refusal this scene shows.
            invoices->findChild<QLineEdit*>(QStringLiteral("accumulatedAmount"))->setText(QStringLiteral("0"));
            invoices->save();
        }
        filled = true;
    });
}

}  // namespace

std::vector<Scene> shiftClosingScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("shift:count"), QStringLiteral("a cashier's shift count with amounts typed"),
                    [](QWidget& window) { count(window, true); }, [] { return filled; }});
    list.push_back({QStringLiteral("shift:count-hidden"),
                    QStringLiteral("the shift count with the seller's cash, card and result hidden"),
                    [](QWidget& window) {
                        // The switches come first, because count() opens the modal as soon as the
                        // event loop runs.
                        hideAmounts(true);
                        count(window, true);
                    },
                    [] { return filled; }});
    // Has no ready check, so the capture does not wait for the totals and can show them loading.
    list.push_back({QStringLiteral("shift:count-loading"), QStringLiteral("the shift count while its totals load"),
                    [](QWidget& window) { count(window, false); }});
    // Half a hundredth below zero instead of exactly 0: a remainder this small has to read as
    // balanced, not as a shortage.
    list.push_back({QStringLiteral("shift:summary-balanced"), QStringLiteral("the shift summary, balanced"),
                    [](QWidget& window) { summary(window, -0.005); }});
    list.push_back({QStringLiteral("shift:summary-surplus"), QStringLiteral("the shift summary with a surplus"),
                    [](QWidget& window) { summary(window, 1250.0); }});
    list.push_back({QStringLiteral("shift:summary-shortage"), QStringLiteral("the shift summary with a shortage"),
                    [](QWidget& window) { summary(window, -850.5); }});
    list.push_back({QStringLiteral("shift:summary-hidden"), QStringLiteral("the shift summary with the result hidden"),
                    [](QWidget& window) {
                        hideAmounts(true);
                        summary(window, -850.5);
                    }});
    list.push_back({QStringLiteral("shift:confirm"), QStringLiteral("the register card's question before a count"),
                    [](QWidget& window) {
                        host(window);
                        QTimer::singleShot(0, &window, [&window] {
                            ConfirmShiftClosureDialog::show(&window, shop().context.read(timersProvider));
                        });
                    }});
    list.push_back({QStringLiteral("shift:accumulated"),
                    QStringLiteral("the accumulated invoices with a refused amount"),
                    [](QWidget& window) { accumulated(window, false); }, [] { return filled; }});
    list.push_back({QStringLiteral("shift:accumulated-edit"), QStringLiteral("an accumulated invoice being edited"),
                    [](QWidget& window) { accumulated(window, true); }, [] { return filled; }});
    return list;
}
