// The members of the billing tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/billing/billing_settings_table.h"
#include "infrastructure/database/tables/billing/customers_table.h"
#include "infrastructure/database/tables/billing/invoice_items_table.h"
#include "infrastructure/database/tables/billing/invoices_table.h"
#include "infrastructure/database/tables/billing/payment_methods_table.h"
#include "infrastructure/database/tables/billing/payments_table.h"

// Expands the definitions macro for each of the six billing tables, passing the row type, its
// companion and the table class in that order. A new billing table needs both its table header
// included above and a line of its own here, or its row types stay without their members.
TOLVANO_ROW_DEFINITIONS(BillingSetting, BillingSettingsCompanion, BillingSettingsTable)
TOLVANO_ROW_DEFINITIONS(Customer, CustomersCompanion, CustomersTable)
TOLVANO_ROW_DEFINITIONS(InvoiceItem, InvoiceItemsCompanion, InvoiceItemsTable)
TOLVANO_ROW_DEFINITIONS(Invoice, InvoicesCompanion, InvoicesTable)
TOLVANO_ROW_DEFINITIONS(PaymentMethod, PaymentMethodsCompanion, PaymentMethodsTable)
TOLVANO_ROW_DEFINITIONS(Payment, PaymentsCompanion, PaymentsTable)
