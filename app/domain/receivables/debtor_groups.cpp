/*
 * Totals credit invoices per customer in a single pass. For each invoice that counts, group picks
 * the active or the finished list by owes, and add finds or makes the customer's entry there.
 * pendingOf applies the same two tests, so its invoices are the ones behind an active entry.
 */
#include "domain/receivables/debtor_groups.h"

#include "core/format/money.h"

#include <unordered_map>

namespace DebtorGrouping {

namespace {

bool counts(const InvoiceModel& invoice) { return invoice.isCredit && !invoice.isVoided(); }

QString displayName(const InvoiceModel& invoice) {
    if (invoice.customerName && !invoice.customerName->trimmed().isEmpty()) return *invoice.customerName;
    return QString::fromUtf8(kUnnamedCustomer);
}

// The index holds positions rather than pointers, because push_back may move the debtors. Each
// list needs an index of its own.
void add(std::vector<Debtor>& debtors, std::unordered_map<qint64, std::size_t>& index, const InvoiceModel& invoice,
         double amount) {
    // The position stored for a new customer is the one the push_back below fills, so nothing may
    // be appended in between.
    auto [at, isNew] = index.try_emplace(invoice.customerId, debtors.size());
    if (isNew) {
        Debtor debtor;
        debtor.customerId = invoice.customerId;
        // The name comes from the customer's first invoice in this list; later ones only add to
        // the amount and the count.
        debtor.name = displayName(invoice);
        debtor.folded = debtor.name.toLower();
        debtors.push_back(std::move(debtor));
    }
    Debtor& debtor = debtors[at->second];
    debtor.amount += amount;
    ++debtor.invoiceCount;
}

}  // namespace

bool owes(const InvoiceModel& invoice) { return Money::compare(invoice.balance, 0.0) > 0; }

DebtorGroups group(const std::vector<InvoiceModel>& invoices) {
    DebtorGroups groups;
    std::unordered_map<qint64, std::size_t> active;
    std::unordered_map<qint64, std::size_t> finished;
    for (const InvoiceModel& invoice : invoices) {
        if (!counts(invoice)) continue;
        // A customer can be in both lists: an invoice of 100 with 40 open and a paid one of 60
        // give 40 active and 60 finished.
        if (owes(invoice))
            add(groups.active, active, invoice, invoice.balance);
        else
            add(groups.finished, finished, invoice, invoice.total);
    }
    return groups;
}

std::vector<Debtor> search(const std::vector<Debtor>& debtors, const QString& search) {
    if (search.isEmpty()) return debtors;
    const QString folded = search.toLower();
    std::vector<Debtor> found;
    for (const Debtor& debtor : debtors)
        if (debtor.folded.contains(folded)) found.push_back(debtor);
    return found;
}

std::vector<InvoiceModel> pendingOf(const std::vector<InvoiceModel>& invoices, qint64 customerId) {
    std::vector<InvoiceModel> pending;
    for (const InvoiceModel& invoice : invoices)
        if (invoice.customerId == customerId && counts(invoice) && owes(invoice)) pending.push_back(invoice);
    return pending;
}

// The bounds are exclusive: 1000 gives three columns, 1001 gives four.
int columnsFor(int availableWidth) {
    if (availableWidth > 1000) return 4;
    if (availableWidth > 700) return 3;
    if (availableWidth > 500) return 2;
    return 1;
}

}  // namespace DebtorGrouping
