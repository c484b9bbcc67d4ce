#pragma once
// What the receivables page, the debtor's details and the payment dialog
// reach of the container, each made when one of them first reads it.

#include "core/providers/provider_handle.h"
#include "domain/receivables/debt_payment.h"

#include <QString>
#include <functional>
#include <optional>

class AuthNotifier;
class BillingPreviewNotifier;
class BillingSettingsNotifier;
class Clock;
class CurrentShiftTotalsNotifier;
class CurrentWorkShiftNotifier;
class FiscalClosureNotifier;
class GeneralSettingsNotifier;
class InvoiceItemWithProductFamily;
class InvoiceNotifier;
class PaymentMethodNotifier;
class PaymentReceiptPrinter;
class ReceivablesNotifier;

struct AccountsReceivableScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<ReceivablesNotifier> receivables;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<BillingPreviewNotifier> billingPreview;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<PaymentMethodNotifier> paymentMethods;
    ProviderHandle<PaymentReceiptPrinter> paymentReceiptPrinter;
    ProviderHandle<FiscalClosureNotifier> fiscalClosure;
    ProviderHandle<CurrentWorkShiftNotifier> currentWorkShift;
    ProviderHandle<CurrentShiftTotalsNotifier> currentShiftTotals;
    ProviderHandle<InvoiceNotifier> invoices;
    ProviderHandle<InvoiceItemWithProductFamily> invoiceItems;

    // Mirrors a stored payment to the cloud; started, never waited for.
    std::function<void(const DebtPayment&, const StoredDebtPayment&, const std::optional<QString>& userName)>
        reportPayment;
};

AccountsReceivableScreenDeps accountsReceivableScreenDeps(AppContext& context);
