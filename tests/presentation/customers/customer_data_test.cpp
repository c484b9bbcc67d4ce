/*
 * Runs the customer repository and the two list notifiers against a real database. The paged
 * notifier starts out loading and has its first page once the event loop has run through `settle`,
 * while `loadMore` has its result on return. The full list is read when first asked for and again
 * on `refresh`. Every test starts with the default customer, id 1, which the repository puts back
 * if it is gone, so row counts include it.
 */
#include "customers_fixture.h"

#include "infrastructure/database/sqlite/sqlite_error.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class CustomerDataTest : public CustomersTest {
protected:
    CustomerRepository& repository() { return context.read(customerRepositoryProvider); }
    PaginatedCustomersNotifier& pages() { return context.read(paginatedCustomersProvider); }
    std::vector<QString> names(const std::vector<CustomerModel>& customers) {
        std::vector<QString> out;
        for (const CustomerModel& customer : customers) out.push_back(customer.name);
        return out;
    }
};

TEST_F(CustomerDataTest, PagesOfTheStoredCustomers) {
    const struct {
        // The number of rows includes the default customer. With pages of 50, 51 rows give a first
        // page of 50 and a second of one.
        int stored;
        std::size_t firstPage;
        bool moreAfterFirst;
        std::size_t afterSecond;
        int publishedBySecond;
    } cases[] = {
        {1, 1, false, 1, 0},    // only the default customer
        {50, 50, true, 50, 0},  // a full page: the next one is empty and changes nothing shown
        {51, 50, true, 51, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears what the previous case stored but keeps the default customer.
        db.connection().execute(QStringLiteral("DELETE FROM customers WHERE id > 1"));
        fill(c.stored);
        PaginatedCustomersNotifier notifier(repository());
        EXPECT_TRUE(notifier.state().isLoading());
        settle();
        ASSERT_TRUE(notifier.state().isData());
        EXPECT_EQ(notifier.state().value()->size(), c.firstPage);
        // A full page is taken as a sign of more, so exactly 50 rows still answer true here. The
        // empty second page then settles it.
        EXPECT_EQ(notifier.hasMore(), c.moreAfterFirst);
        EXPECT_EQ(notifier.offset(), qint64(c.firstPage));

        int published = 0;
        // Connected after the first page, so only what `loadMore` publishes is counted.
        QObject::connect(&notifier, &NotifierBase::changed, [&] { ++published; });
        const auto before = notifier.snapshot();
        notifier.loadMore();
        EXPECT_FALSE(notifier.hasMore());
        EXPECT_EQ(published, c.publishedBySecond);
        EXPECT_EQ(notifier.state().value()->size(), c.afterSecond);
        // The very same snapshot must remain, not just an equal number of rows.
        if (c.publishedBySecond == 0) {
            EXPECT_EQ(notifier.snapshot(), before);
        }
    }
}

TEST_F(CustomerDataTest, PagesFollowTheNames) {
    stored(10, QStringLiteral("Zoe"));
    stored(11, QStringLiteral("Ana"));
    PaginatedCustomersNotifier notifier(repository());
    settle();
    // Neither ids (1, 10, 11) nor the order of insertion would give this sequence.
    EXPECT_EQ(names(*notifier.state().value()),
              (std::vector<QString>{QStringLiteral("Ana"), QStringLiteral("Consumidor final"), QStringLiteral("Zoe")}));
}

TEST_F(CustomerDataTest, ARefreshBeforeTheFirstPageEndsWithOneFirstPage) {
    fill(51);
    PaginatedCustomersNotifier notifier(repository());
    // Both refreshes come before the first read has run, so three requests are pending at once.
    // They must end in one page; counting distinct ids shows that no row was added twice.
    notifier.refresh();
    notifier.refresh();
    settle();
    ASSERT_TRUE(notifier.state().isData());
    const std::vector<qint64> shown = ids(*notifier.state().value());
    EXPECT_EQ(shown.size(), 50u);
    EXPECT_EQ(std::set<qint64>(shown.begin(), shown.end()).size(), 50u);
    EXPECT_TRUE(notifier.hasMore());

    // A later refresh reads from the start again.
    notifier.loadMore();
    EXPECT_EQ(notifier.state().value()->size(), 51u);
    notifier.refresh();
    EXPECT_TRUE(notifier.state().isLoading());
    settle();
    EXPECT_EQ(notifier.state().value()->size(), 50u);
}

TEST_F(CustomerDataTest, AFailedReadIsPublishedAndKeepsWhereItWas) {
    fill(60);
    PaginatedCustomersNotifier notifier(repository());
    settle();
    // With the table renamed, the next read fails inside SQLite.
    db.connection().execute(QStringLiteral("ALTER TABLE customers RENAME TO customers_away"));
    notifier.loadMore();
    EXPECT_TRUE(notifier.state().isError());
    EXPECT_FALSE(notifier.state().error().isEmpty());
    // The offset stays at 50 and more rows are still promised, so the failed page is not skipped.
    EXPECT_TRUE(notifier.hasMore());
    EXPECT_EQ(notifier.offset(), 50);
    // The table must be back under its name before the refresh reads it.
    db.connection().execute(QStringLiteral("ALTER TABLE customers_away RENAME TO customers"));
    notifier.refresh();
    settle();
    EXPECT_EQ(notifier.state().value()->size(), 50u);
}

TEST_F(CustomerDataTest, RepositoryWrites) {
    CustomerModel customer;
    customer.id = 1741000000000;
    customer.name = QStringLiteral("Ana Mora");
    customer.phone = QStringLiteral("88887777");
    customer.customerType = QStringLiteral("Pasaporte");
    customer.createdAt = QDateTime(QDate(2025, 2, 3), QTime(10, 0));
    EXPECT_EQ(addCustomerProvider(context, customer), customer.id);
    // The id is already taken, so a second insert throws instead of replacing the row.
    EXPECT_THROW(addCustomerProvider(context, customer), SqliteError);

    customer.name = QStringLiteral("Ana María Mora");
    // An absent phone must overwrite the stored one; an update that skipped empty fields would
    // leave 88887777 in the row.
    customer.phone.reset();
    EXPECT_TRUE(updateCustomerProvider(context, customer));
    const Customer row = *db.customerDao().getClientById(customer.id);
    EXPECT_EQ(row.name, QStringLiteral("Ana María Mora"));
    EXPECT_EQ(row.phone, std::nullopt);
    EXPECT_EQ(row.customerType, QStringLiteral("Pasaporte"));

    // No row with that id: nothing replaced, nothing made.
    CustomerModel unknown = customer;
    unknown.id = 99;
    EXPECT_FALSE(updateCustomerProvider(context, unknown));
    // The default customer and Ana.
    EXPECT_EQ(count(QStringLiteral("customers")), 2);

    // The default customer is never deleted, and no statement runs.
    int reported = 0;
    // The bus reports changed tables, so a count of zero shows that the refused delete touched
    // none.
    QObject::connect(&db.connection().bus(), &TableChangeBus::tablesChanged, [&] { ++reported; });
    EXPECT_EQ(deleteCustomerProvider(context, 1), 0);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("id = 1")), 1);

    // A customer with a sale is refused by the database and stays.
    saleTo(customer.id);
    // Written as try and catch because the code of the error is checked too, which tells this
    // refusal from other database errors.
    try {
        deleteCustomerProvider(context, customer.id);
        ADD_FAILURE() << "the delete went through";
    } catch (const SqliteError& refused) {
        EXPECT_EQ(refused.extendedCode(), 787);
    }
    EXPECT_EQ(count(QStringLiteral("customers")), 2);
}

TEST_F(CustomerDataTest, TheRepositoryBringsBackTheDefaultCustomer) {
    db.connection().execute(QStringLiteral("DELETE FROM customers WHERE id = 1"));
    // Set before the repository is first read, because the new row takes its creation date from
    // this clock.
    clock.set(QDateTime(QDate(2025, 6, 1), QTime(12, 30)));
    // Reading the provider is enough to put the row back.
    repository();
    const std::optional<Customer> made = db.customerDao().getClientById(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, QStringLiteral("Consumidor final"));
    EXPECT_EQ(made->customerType, QStringLiteral("consumer_final"));
    EXPECT_EQ(made->createdAt, clock.now());
    EXPECT_EQ(made->phone, std::nullopt);
}

TEST_F(CustomerDataTest, TheFullListInIdOrder) {
    // Stored with the higher id first, so insertion order would not pass for id order.
    stored(30, QStringLiteral("Beto"));
    stored(20, QStringLiteral("Ana"));
    CustomersNotifier& list = context.read(customersProvider);
    EXPECT_EQ(ids(*list.state().value()), (std::vector<qint64>{1, 20, 30}));
    stored(25, QStringLiteral("Carla"));
    EXPECT_EQ(list.state().value()->size(), 3u);  // read again only when asked
    list.refresh();
    EXPECT_EQ(ids(*list.state().value()), (std::vector<qint64>{1, 20, 25, 30}));
}

}  // namespace
