#pragma once
// The credit invoices grouped by customer, as the receivables screen shows
// them: the active debts (a balance of half a cent or more left) and the
// finished ones (paid off). A voided credit sale owes nothing and was no
// debt, so it is in neither group. Debtors keep the order in which their
// first invoice of the group comes in the list; nothing is sorted.

#include "domain/models/invoice_model.h"

#include <QString>
#include <vector>

struct Debtor {
    qint64 customerId = 0;
    QString name{};
    // Active: the open balances; finished: the paid-off invoices' totals.
    double amount = 0.0;
    int invoiceCount = 0;
    // The name in lower case, for the search.
    QString folded{};
};

struct DebtorGroups {
    std::vector<Debtor> active{};
    std::vector<Debtor> finished{};
};

namespace DebtorGrouping {

inline constexpr const char* kUnnamedCustomer = "Cliente sin nombre registrado";

// Whether a credit invoice still owes something (balance >= half a cent).
bool owes(const InvoiceModel& invoice);
// `invoices` in storage order; each carries its customer's name, absent
// when the customer has no row.
DebtorGroups group(const std::vector<InvoiceModel>& invoices);
// The debtors whose name contains `search` in any letter case; all for an
// empty search.
std::vector<Debtor> search(const std::vector<Debtor>& debtors, const QString& search);
// The customer's credit invoices that still owe, in list order.
std::vector<InvoiceModel> pendingOf(const std::vector<InvoiceModel>& invoices, qint64 customerId);
// Columns of the debtor grid for an available width.
int columnsFor(int availableWidth);

}  // namespace DebtorGrouping
