/*
 * Groups credit invoices by customer into those who still owe and those who have paid, then
 * searches and lists the result. One customer can stand in both groups, since each invoice is
 * sorted by its own balance. Search works on the debtors that grouping returns, including the
 * placeholder name it gives to customers without one. The pending list goes back to the invoices
 * themselves and leaves out paid and voided ones.
 */
#include "domain/receivables/debtor_groups.h"

#include <gtest/gtest.h>

namespace {

// Builds a credit sale that is not voided unless the caller says so, leaving the tests to state
// just the values they are about.
InvoiceModel credit(qint64 id, qint64 customer, double total, double balance,
                    std::optional<QString> name = QStringLiteral("Ana Mora"), bool voided = false) {
    InvoiceModel invoice;
    invoice.id = id;
    invoice.customerId = customer;
    invoice.total = total;
    invoice.balance = balance;
    invoice.isCredit = true;
    invoice.customerName = std::move(name);
    if (voided) invoice.status = QStringLiteral("voided");
    return invoice;
}

TEST(DebtorGroups, OneCustomersInvoicesSplitBetweenTheGroups) {
    // The active amount adds up balances, 100 + 50.5 = 150.5, not totals. A finished invoice has
    // no balance left to add, so its total is used.
    const DebtorGroups groups =
        DebtorGrouping::group({credit(1, 7, 100, 100), credit(2, 7, 80, 50.5), credit(3, 7, 120, 0)});
    ASSERT_EQ(groups.active.size(), 1u);
    EXPECT_EQ(groups.active[0].invoiceCount, 2);
    EXPECT_DOUBLE_EQ(groups.active[0].amount, 150.5);
    ASSERT_EQ(groups.finished.size(), 1u);
    EXPECT_EQ(groups.finished[0].invoiceCount, 1);
    EXPECT_DOUBLE_EQ(groups.finished[0].amount, 120.0);  // the paid-off invoice's total
}

TEST(DebtorGroups, WhatCountsAsADebt) {
    struct Case {
        const char* what;
        InvoiceModel invoice;
        size_t active;
        size_t finished;
    };
    // Its balance is zero, so as a credit sale it would count as finished; being a cash sale keeps
    // it out of both groups.
    InvoiceModel cash = credit(1, 7, 100, 0);
    cash.isCredit = false;
    // Voided invoices are dropped before the balance matters. The limit between paid and owed is
    // 0.005, with that value itself still owed, so leftovers of floating-point sums below it do
    // not keep a debt open.
    const Case cases[] = {
        {"a voided credit sale", credit(1, 7, 100, 0, QStringLiteral("Ana"), true), 0, 0},
        {"a voided one still carrying its balance", credit(1, 7, 100, 100, QStringLiteral("Ana"), true), 0, 0},
        {"a cash sale", cash, 0, 0},
        {"below half a cent is paid", credit(1, 7, 100, 0.004), 0, 1},
        {"half a cent is owed", credit(1, 7, 100, 0.005), 1, 0},
        {"an overpaid balance is finished", credit(1, 7, 100, -3), 0, 1},
    };
    for (const Case& c : cases) {
        const DebtorGroups groups = DebtorGrouping::group({c.invoice});
        EXPECT_EQ(groups.active.size(), c.active) << c.what;
        EXPECT_EQ(groups.finished.size(), c.finished) << c.what;
    }
}

TEST(DebtorGroups, DebtorsKeepTheOrderOfTheirFirstInvoiceAndTheirNames) {
    // Customer 9 comes first although 4 is the smaller id, and its later invoice joins the
    // existing entry. A missing name and one made of spaces both get the placeholder.
    const DebtorGroups groups = DebtorGrouping::group(
        {credit(1, 9, 10, 10, QStringLiteral("Zulema Castro")), credit(2, 4, 10, 10, std::nullopt),
         credit(3, 9, 10, 10, QStringLiteral("Zulema Castro")), credit(4, 5, 10, 10, QStringLiteral("   "))});
    ASSERT_EQ(groups.active.size(), 3u);
    EXPECT_EQ(groups.active[0].customerId, 9);
    EXPECT_EQ(groups.active[0].name, QStringLiteral("Zulema Castro"));
    EXPECT_EQ(groups.active[0].invoiceCount, 2);
    EXPECT_EQ(groups.active[1].name, QStringLiteral("Cliente sin nombre registrado"));
    EXPECT_EQ(groups.active[2].name, QStringLiteral("Cliente sin nombre registrado"));
}

TEST(DebtorGroups, SearchFindsAnyPartOfTheNameInAnyCase) {
    // The stored name is in lower case and the search text in capitals with an accent, so case
    // folding has to work beyond ASCII.
    const DebtorGroups groups =
        DebtorGrouping::group({credit(1, 1, 10, 10, QStringLiteral("maría fernández")),
                               credit(2, 2, 10, 10, QStringLiteral("Luis Rojas")), credit(3, 3, 10, 10, std::nullopt)});
    struct Case {
        const char* search;
        std::vector<qint64> found;
    };
    // An empty search returns the whole list. "s r" matches across the space in "Luis Rojas", and
    // "SIN NOMBRE" finds customer 3 through the placeholder.
    const Case cases[] = {
        {"", {1, 2, 3}}, {"MARÍA", {1}}, {"nández", {1}}, {"s r", {2}}, {"SIN NOMBRE", {3}}, {"pedro", {}},
    };
    for (const Case& c : cases) {
        std::vector<qint64> found;
        for (const Debtor& debtor : DebtorGrouping::search(groups.active, QString::fromUtf8(c.search)))
            found.push_back(debtor.customerId);
        EXPECT_EQ(found, c.found) << c.search;
    }
}

TEST(DebtorGroups, PendingInvoicesOfOneCustomerInListOrder) {
    // Invoice 2 belongs to another customer, 3 is paid and 5 is voided in spite of its balance,
    // which leaves 1 and 4.
    const std::vector<InvoiceModel> invoices = {credit(1, 7, 10, 10), credit(2, 8, 10, 10), credit(3, 7, 10, 0),
                                                credit(4, 7, 10, 5), credit(5, 7, 10, 10, {}, true)};
    std::vector<qint64> ids;
    for (const InvoiceModel& invoice : DebtorGrouping::pendingOf(invoices, 7)) ids.push_back(invoice.id);
    EXPECT_EQ(ids, (std::vector<qint64>{1, 4}));
}

TEST(DebtorGroups, ColumnsFollowTheWidth) {
    // The upper bounds are inclusive: 500 still gives one column and 1000 still gives three, while
    // one more unit of width adds a column.
    const std::pair<int, int> cases[] = {{320, 1}, {500, 1}, {501, 2}, {700, 2}, {800, 3}, {1000, 3}, {1001, 4}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(DebtorGrouping::columnsFor(width), columns) << width;
}

}  // namespace
