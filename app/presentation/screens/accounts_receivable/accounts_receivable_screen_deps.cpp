/*
 * Gathers what the receivables page and its dialogs need into one struct, bound to a given
 * context. Each handle pairs that context with a provider, and `reportPayment` wraps the cloud
 * report so that its callers need no context of their own.
 */
#include "presentation/screens/accounts_receivable/accounts_receivable_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/receivables/debt_payment_report.h"
#include "presentation/providers/receivables/receivables_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_printer.h"

AccountsReceivableScreenDeps accountsReceivableScreenDeps(AppContext& context) {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new handle goes to the same place in both.
    return {
        .clock = {context, clockProvider},
        .auth = {context, authProvider},
        .receivables = {context, receivablesProvider},
        .billingSettings = {context, billingSettingsProvider},
        .billingPreview = {context, billingPreviewProvider},
        .generalSettings = {context, generalSettingsProvider},
        .paymentMethods = {context, paymentMethodProvider},
        .paymentReceiptPrinter = {context, paymentReceiptPrinterProvider},
        .fiscalClosure = {context, fiscalClosureProvider},
        .currentWorkShift = {context, currentWorkShiftProvider},
        .currentShiftTotals = {context, currentShiftTotalsProvider},
        .invoices = {context, invoiceProvider},
        .invoiceItems = {context, invoiceItemWithProductProvider},
        .reportPayment =
            [&context](const DebtPayment& payment, const StoredDebtPayment& stored,
                       const std::optional<QString>& userName) {
                // The lambda holds the context by reference, so the context has to outlive the
                // struct and its copies.
                reportDebtPayment(context, payment, stored, userName);
            },
    };
}
