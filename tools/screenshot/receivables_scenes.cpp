// The receivables over a shop file (TOLVANO_SHOP_FILE, a copy of a generated
// shop with credit sales, say; else the user's database): the screen, the
// first active debtor's details and the payment dialog over them.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/receivables/receivables_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen.h"
#include "presentation/screens/accounts_receivable/debtor_details_dialog.h"
#include "presentation/screens/accounts_receivable/invoice_payment_dialog.h"
#include "presentation/screens/accounts_receivable/widgets/expandable_invoice_card.h"
#include "presentation/utils/shell_colors.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Pictures the receivables screen and the dialogs reached from it by driving the real widgets. The
// context is set up once, over the file named in the environment or, when that is empty, over the
// app's own database provider. A build step places the screen; the dialog scenes then poll until
// debtors are listed, open the first one and go on from there after short delays. Ready checks
// look at what is actually on top, so a shop without active debtors opens no dialog.
AppContext& shopContext() {
    static AppContext context;
    static bool made = false;
    if (!made) {
        made = true;
        const QString file = qEnvironmentVariable("TOLVANO_SHOP_FILE");
        if (!file.isEmpty()) {
            // Static because the context only borrows it: the database has to outlive this block
            // and the screens that use it. The file name is read on the first call only.
            static AppDatabase database(AppDatabaseConnection::atPath(file));
            context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        }
        AppScope::set(&context);
    }
    return context;
}

// Null until a screen is placed and again after it is destroyed; listed() relies on this.
QPointer<AccountsReceivableScreen> shown;

AccountsReceivableScreen* screen(QWidget& window) {
    AppContext& context = shopContext();
    context.read(paymentMethodProvider);
    auto* page = new AccountsReceivableScreen(accountsReceivableScreenDeps(context), &window);
    page->setAttribute(Qt::WA_StyledBackground);
    // The selector matches by object name, so the background applies only while the page carries
    // this name. The attribute above is needed for a QWidget subclass to paint it.
    page->setStyleSheet(
        QStringLiteral("#AccountsReceivableScreen { background: %1; }").arg(look::surface(page).name()));
    window.layout()->addWidget(page);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    shown = page;
    return page;
}

// Stays false for an empty list, so the screen scene needs at least one active debtor to become
// ready.
bool listed() { return shown && !shown->shown().empty(); }

// Looks in each top-level window for a dialog host and checks only its uppermost dialog. With the
// payment dialog lying over the details in the same host, asking for the details gives null and
// asking for the payment gives the dialog.
template <class Dialog>
Dialog* topmost() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* host = top->findChild<DialogHost*>(); host && host->top())
            if (auto* dialog = qobject_cast<Dialog*>(host->top()->content())) return dialog;
    return nullptr;
}

// Opens the first active debtor once the list is there, then `next`.
void openFirstDebtor(AccountsReceivableScreen* page, std::function<void()> next) {
    // A child of the page, so the polling ends with it. The debtors arrive some time after the
    // screen is built, and each tick without them simply waits another 100 ms.
    auto* poll = new QTimer(page);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, page, [page, poll, next] {
        if (page->shown().empty()) return;
        // Stopped before the details are opened, so no later tick can open them a second time.
        poll->stop();
        page->openDetails(page->shown().front());
        // Gives the dialog 300 ms to fill before the next step touches its contents. An empty
        // function is allowed and means there is nothing more to do.
        if (next) QTimer::singleShot(300, page, next);
    });
    poll->start();
}

}  // namespace

std::vector<Scene> receivablesScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("receivables:screen"), QStringLiteral("the debtors of the active group"),
                    [](QWidget& window) { screen(window); }, listed});
    list.push_back({QStringLiteral("receivables:details"),
                    QStringLiteral("the first active debtor's details, its first invoice expanded"),
                    [](QWidget& window) {
                        openFirstDebtor(screen(window), [] {
                            // Both checks are needed: the dialog may not be on top, and front() on
                            // an empty list of cards is undefined.
                            if (auto* details = topmost<DebtorDetailsDialog>())
                                if (!details->invoiceCards().empty())
                                    details->invoiceCards().front()->setExpanded(true);
                        });
                    },
                    [] { return topmost<DebtorDetailsDialog>() != nullptr; }});
    list.push_back({QStringLiteral("receivables:history"), QStringLiteral("the first active debtor's payments"),
                    [](QWidget& window) {
                        openFirstDebtor(screen(window), [] {
                            // Tabs count from 0, so this is the second one.
                            if (auto* details = topmost<DebtorDetailsDialog>()) details->selectTab(1);
                        });
                    },
                    [] {
                        // Waits for the payments themselves and not just for the dialog, which is
                        // on top before its history has been loaded.
                        auto* details = topmost<DebtorDetailsDialog>();
                        return details && details->history().has_value();
                    }});
    list.push_back({QStringLiteral("receivables:payment"),
                    QStringLiteral("the payment dialog of the first debtor's first invoice, an amount typed"),
                    [](QWidget& window) {
                        openFirstDebtor(screen(window), [] {
                            auto* details = topmost<DebtorDetailsDialog>();
                            // Without an invoice there is nothing to pay, so the step ends here
                            // and the scene never becomes ready.
                            if (!details || details->invoiceCards().empty()) return;
                            details->invoiceCards().front()->pressPay();
                            // The payment dialog is looked up again when the timer fires, rather
                            // than kept from the press, so nothing is typed if it isn't on top by
                            // then.
                            QTimer::singleShot(200, [] {
                                if (auto* payment = topmost<InvoicePaymentDialog>())
                                    payment->amountField()->setText(QStringLiteral("1,000"));
                            });
                        });
                    },
                    [] { return topmost<InvoicePaymentDialog>() != nullptr; }});
    return list;
}
