/*
 * Gathers what the home page and its widgets need into one struct with two sorts of members. The
 * handles pair the container with a provider, and a widget reaches the object itself through its
 * handle. The functions wrap permission checks, gates and dialogs, so a widget passes its own
 * pointer and need not know what a dialog depends on. Where a dialog takes a deps struct, that
 * struct is built from the same container at the moment of the call.
 */
#include "presentation/screens/home/home_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/notifications/notification_providers.h"
#include "presentation/providers/platform/haptic_feedback_provider.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sale_permission.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/home/home_screen.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/home/opening_amount_dialog.h"
#include "presentation/screens/widgets/home/sale_detail_panel.h"
#include "presentation/screens/widgets/home/sale_void_flow.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/screens/widgets/security/request_admin_session.h"
#include "presentation/screens/widgets/ventas/sale_unlock_flow.h"

// The lambdas below capture `context` by reference, and copies of the struct carry that reference
// with them, so the container must outlive each copy a widget keeps.
HomeScreenDeps homeScreenDeps(AppContext& context) {
    // The lambdas call homeScreenDeps again only when they run; building that inner struct here
    // would make the function call itself without end. The designated names must keep the order of
    // the struct's fields, and a std::function left out would be empty and throw when called.
    return {
        .timers = {context, timersProvider},
        .auth = {context, authProvider},
        .authRepository = {context, authRepositoryProvider},
        .postLoginAction = {context, postLoginActionProvider},
        .generalSettings = {context, generalSettingsProvider},
        .billingSettings = {context, billingSettingsProvider},
        .billingPreview = {context, billingPreviewProvider},
        .fiscalClosure = {context, fiscalClosureProvider},
        .anyActiveShift = {context, anyActiveShiftProvider},
        .currentWorkShift = {context, currentWorkShiftProvider},
        .saleUnlock = {context, saleUnlockProvider},
        .visibleNotifications = {context, visibleNotificationsProvider},
        .bannerDismissedIds = {context, bannerDismissedIdsProvider},
        .notificationCenterDismissed = {context, notificationCenterDismissedProvider},
        .todayInvoices = {context, todayInvoicesStreamProvider},
        .invoices = {context, invoiceProvider},
        .invoiceRepository = {context, invoiceRepositoryProvider},
        .invoiceItemRepository = {context, invoiceItemRepositoryProvider},
        .invoiceItemsWithProduct = {context, invoiceItemWithProductProvider},
        .payments = {context, paymentProvider},
        .paymentRepository = {context, paymentRepositoryProvider},
        .paymentMethods = {context, paymentMethodProvider},
        .supportFabGreeted = {context, supportFabGreetedProvider},
        .haptics = {context, hapticFeedbackProvider},
        .support = supportScreenDeps(context),
        .salesAllowed = [&context] { return SalePermission::allows(context); },
        .requestSaleUnlock = [&context](QWidget* at) { return requestSaleUnlock(at, ventasScreenDeps(context)); },
        .allowOrUnlock = [&context](QWidget* at,
                                    QString key) { return allowOrUnlock(at, securityDeps(context), std::move(key)); },
        .showAdminSessionSalesBlocked =
            [&context](QWidget* at) { return showAdminSessionSalesBlocked(at, securityDeps(context)); },
        .login = [&context](QWidget* at) { return LoginDialog::present(at, loginScreenDeps(context)); },
        .showLoginDialog = [&context](QWidget* at) { return HomeScreen::showLoginDialog(at, context); },
        .askOpeningAmount = [&context](QWidget* at) { return OpeningAmountDialog::show(at, homeScreenDeps(context)); },
        .showSaleDetail = [&context](
                              QWidget* at,
                              const InvoiceModel& invoice) { showEditModal(at, homeScreenDeps(context), invoice); },
        .voidSale =
            [&context](QWidget* at, InvoiceModel invoice) {
                // This lambda is a plain function that passes on the flow's task. With a co_await
                // in its own body, the coroutine would read `context` through the lambda object,
                // which would then have to live until the task ends.
                return runSaleVoidFlow(at, homeScreenDeps(context), std::move(invoice));
            },
    };
}
