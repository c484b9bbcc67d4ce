// The closing count over a small shop made for the picture: an open register
// with cash, card and transfer sales, a withdrawal and an accumulated
// invoice. Nobody is logged in, so the sellers' hiding rule applies when its
// switches are on.

#include "scenes.h"

#include "domain/models/invoice_model.h"
#include "domain/models/payment_model.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/register_dao_providers.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QTimer>

namespace {

// Seeds one open register in a fresh database and shows its closing dialogs over it. The first
// call does the seeding and its hidden flag holds for the rest of the process, since later calls
// return the same context untouched. Rows go in by dependency: payment methods, then settings, the
// closure, and the invoices with their payments, which need the closure's id. Every scene then
// adds the overlay hosts to its window, opens its dialog from a short timer and uses shownDialog
// to tell when that dialog is visible.
AppContext& closingContext(bool hidden) {
    static AppContext context;
    static bool made = false;
    if (made) return context;
    made = true;
    const QString file = QDir::tempPath() + QStringLiteral("/tolvano-closing-scene.sqlite");
    // Removed before opening, because a register left open by an earlier run would mix with the
    // one seeded below.
    QFile::remove(file);
    static AppDatabase database(AppDatabaseConnection::atPath(file));
    context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
    AppScope::set(&context);

    database.paymentMethodDao().seedDefaultMethods();
    PaymentMethodModel transfer;
    transfer.name = QStringLiteral("SINPE Móvil");
    const qint64 sinpe = database.paymentMethodDao().insertPaymentMethod(transfer);
    // The ids are looked up by exact name among the stored methods, so a default method under
    // another name would leave its id at 0 and the sales below would point to no method found
    // here.
    qint64 cash = 0, card = 0;
    for (const PaymentMethodModel& method : database.paymentMethodDao().getAllMethods()) {
        if (method.name == QStringLiteral("Efectivo")) cash = method.id;
        if (method.name == QStringLiteral("Tarjeta")) card = method.id;
    }

    GeneralSettingsNotifier& general = context.read(generalSettingsProvider);
    // Starts from a copy of the current settings so that writing the model back changes just three
    // fields. It needs the settings to be loaded already, since the value is dereferenced without
    // a check.
    GeneralSettingsModel settings = *general.state().value();
    settings.accumulatedInvoiceEnabled = true;
    // Both switches follow the flag together, so the plain scenes turn them off explicitly instead
    // of leaving them at their defaults.
    settings.showCurrentSaleData = hidden;
    settings.hideCashInClosing = hidden;
    general.updateSettings(settings);

    const qint64 closure = context.read(fiscalClosureProvider).openClosure(25000);
    // Gives 16850.5 in cash (12500 + 4350.5), 8200 by card and 6000 by transfer, 31050.5 in sales
    // altogether. The opening 25000 and the accumulated invoice are not part of that sum.
    const std::pair<qint64, double> sales[] = {{cash, 12500}, {cash, 4350.5}, {card, 8200}, {sinpe, 6000}};
    for (const auto& [method, amount] : sales) {
        InvoiceModel invoice;
        invoice.customerId = 1;
        invoice.date = QDateTime::currentDateTime();
        invoice.fiscalCloseId = closure;
        invoice.userId = 1;
        // Subtotal and total are equal, so the single payment below, for the same amount, covers
        // the whole invoice.
        invoice.total = invoice.subtotal = amount;
        const qint64 id = database.invoiceDao().insertInvoiceModel(invoice);
        database.paymentDao().insertPayment({0, id, method, amount, std::nullopt, std::nullopt, invoice.date, {}});
    }
    context.read(accumulatedInvoicesDaoProvider)
        .insert(closure, 3200, QStringLiteral("Factura 1043"), std::nullopt, QDateTime::currentDateTime());
    // Comes last because the rows above were written through the DAOs; a refresh before them would
    // show the register without its sales.
    context.read(currentClosureProvider).refresh();
    return context;
}

// Called before a dialog is presented, so that the window already has its overlay layer when the
// timer fires.
void host(QWidget& window) {
    new DialogHost(nullptr, &window);
    new Toast(&window);
}

// Looks through the application's top-level windows for a T, wherever it sits among their
// children. A dialog that exists but is still hidden doesn't count, so false also covers one that
// is being built.
template <class T>
bool shownDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = top->findChild<T*>(); dialog && dialog->isVisible()) return true;
    return false;
}

}  // namespace

std::vector<Scene> closingScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("register:closing"), QStringLiteral("the closing count of an open register"),
                    [](QWidget& window) {
                        AppContext& context = closingContext(false);
                        host(window);
                        // Capturing the context by reference holds after this lambda returns
                        // because it is a static. The window is the timer's context object, so the
                        // callback can't run once the window is destroyed.
                        QTimer::singleShot(100, &window, [&window, &context] {
                            ClosureDetailModal::present(&window, registerScreenDeps(context), false);
                        });
                    },
                    shownDialog<ClosureDetailModal>});
    list.push_back({QStringLiteral("register:closing-hidden"),
                    QStringLiteral("the interrupted closing with the seller's amounts hidden"),
                    [](QWidget& window) {
                        AppContext& context = closingContext(true);
                        host(window);
                        QTimer::singleShot(100, &window, [&window, &context] {
                            // The last argument is the one difference from the presentation in the
                            // plain closing scene; the hidden amounts come from the settings
                            // seeded through the context.
                            ClosureDetailModal::present(&window, registerScreenDeps(context), true);
                        });
                    },
                    shownDialog<ClosureDetailModal>});
    list.push_back({QStringLiteral("register:confirm"), QStringLiteral("the closing confirmation of a shortage"),
                    [](QWidget& window) {
                        AppContext& context = closingContext(false);
                        host(window);
                        QTimer::singleShot(100, &window, [&window, &context] {
                            // The difference is signed: -1250.5 is a shortage of 1250.5.
                            showConfirmFiscalClosureDialog(&window, registerScreenDeps(context), false, -1250.5);
                        });
                    },
                    shownDialog<ConfirmFiscalClosureDialog>});
    return list;
}
