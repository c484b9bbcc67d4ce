#pragma once
// What the home page, the dashboard header, the summary and the sales table
// reach of the container: the session, the register and its shifts, the
// day's sales and their payments, the notices, and the dialogs they open.
// Each is still made when a widget first reads it.
//
//   HomeScreenDeps deps = homeScreenDeps(context);
//   connect(&deps.todayInvoices.get(), &NotifierBase::changed, ...);

#include "core/providers/provider_handle.h"
#include "domain/models/invoice_model.h"
#include "presentation/providers/auth/post_login_action_provider.h"
#include "presentation/providers/support/support_fab_greeting_provider.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class AnyActiveShiftNotifier;
class AuthNotifier;
class AuthRepository;
class BillingPreviewNotifier;
class BillingSettingsNotifier;
class HapticFeedback;
class CurrentWorkShiftNotifier;
class FiscalClosureNotifier;
class GeneralSettingsNotifier;
class InvoiceItemRepository;
class InvoiceItemWithProductFamily;
class InvoiceNotifier;
class InvoiceRepository;
class NotificationCenterNotifier;
class PaymentMethodNotifier;
class PaymentNotifier;
class PaymentRepository;
class SaleUnlockNotifier;
class Timers;
class TodayInvoicesNotifier;
class VisibleNotificationsNotifier;
class QWidget;

struct HomeScreenDeps {
    ProviderHandle<Timers> timers;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<AuthRepository> authRepository;
    ProviderHandle<PostLoginActionHolder> postLoginAction;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<BillingPreviewNotifier> billingPreview;
    ProviderHandle<FiscalClosureNotifier> fiscalClosure;
    ProviderHandle<AnyActiveShiftNotifier> anyActiveShift;
    ProviderHandle<CurrentWorkShiftNotifier> currentWorkShift;
    ProviderHandle<SaleUnlockNotifier> saleUnlock;
    ProviderHandle<VisibleNotificationsNotifier> visibleNotifications;
    ProviderHandle<StateHolder<QSet<QString>>> bannerDismissedIds;
    ProviderHandle<NotificationCenterNotifier> notificationCenterDismissed;
    ProviderHandle<TodayInvoicesNotifier> todayInvoices;
    ProviderHandle<InvoiceNotifier> invoices;
    ProviderHandle<InvoiceRepository> invoiceRepository;
    ProviderHandle<InvoiceItemRepository> invoiceItemRepository;
    ProviderHandle<InvoiceItemWithProductFamily> invoiceItemsWithProduct;
    ProviderHandle<PaymentNotifier> payments;
    ProviderHandle<PaymentRepository> paymentRepository;
    ProviderHandle<PaymentMethodNotifier> paymentMethods;
    ProviderHandle<SupportFabGreetingHolder> supportFabGreeted;
    ProviderHandle<HapticFeedback> haptics;
    // The support banner and button above the dashboard.
    SupportScreenDeps support;

    // Whether the session may sell now.
    std::function<bool()> salesAllowed;
    // The gates before a sale and before a guarded action.
    std::function<QCoro::Task<bool>(QWidget* context)> requestSaleUnlock;
    std::function<QCoro::Task<bool>(QWidget* context, QString key)> allowOrUnlock;
    std::function<QCoro::Task<bool>(QWidget* context)> showAdminSessionSalesBlocked;
    // The login dialog; true once someone logged in.
    std::function<QCoro::Task<bool>(QWidget* context)> login;
    // The login dialog over the window, the page behind it blurred.
    std::function<QCoro::Task<void>(QWidget* context)> showLoginDialog;
    // The opening amount of a register or a shift; none when cancelled.
    std::function<QCoro::Task<std::optional<double>>(QWidget* context)> askOpeningAmount;
    // A sale's detail, and its voiding after the questions.
    std::function<void(QWidget* context, const InvoiceModel& invoice)> showSaleDetail;
    std::function<QCoro::Task<bool>(QWidget* context, InvoiceModel invoice)> voidSale;
};

HomeScreenDeps homeScreenDeps(AppContext& context);
