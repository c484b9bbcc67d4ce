/*
 * Exercises the customer DAO on a database that already holds the default customer with id 1.
 * Covered are the protection of that row, paging in name order, and conversion between rows,
 * models and companions, where it matters whether an empty field is written as NULL or left alone.
 * Row counts include the default customer.
 */
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"
#include "infrastructure/database/tables/billing/customer_rows.h"

using CustomerDaoTest = SalesDatabaseTest;

namespace {
// The caller picks the id; the creation time is fixed so that tests can compare it.
CustomersCompanion customer(qint64 id, const QString& name) {
    CustomersCompanion values =
        CustomersCompanion::insert(name, QStringLiteral("Cédula Fisica"), QDateTime(QDate(2024, 1, 2), QTime(8, 0)));
    values.id = id;
    return values;
}
}  // namespace

TEST_F(CustomerDaoTest, TheDefaultCustomerIsNeverDeleted) {
    CustomerDao customers(*db);
    ASSERT_TRUE(customers.getClientById(1));
    int reported = 0;
    QObject::connect(&connection().bus(), &TableChangeBus::tablesChanged, [&] { ++reported; });
    // Refused without an error: no row is deleted and the bus reports no change.
    EXPECT_EQ(customers.deleteClient(1), 0);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(customers.getClientById(1)->name, "Consumidor final");

    const qint64 id = customers.insertClient(customer(1700000000123, "Ana"));
    EXPECT_EQ(id, 1700000000123);
    EXPECT_EQ(customers.deleteClient(id), 1);
    EXPECT_FALSE(customers.getClientById(id));
}

TEST_F(CustomerDaoTest, PagesOfFiftyByBinaryNameOrder) {
    CustomerDao customers(*db);
    // With the default customer: 120 rows.
    for (int i = 2; i <= 120; ++i)
        customers.insertClient(customer(i, QStringLiteral("Cliente %1").arg(i, 3, 10, QChar(u'0'))));
    // 120 rows give pages of 50, 50 and 20; an offset equal to the row count gives an empty page.
    EXPECT_EQ(customers.getClientsPaginated(0).size(), 50u);
    EXPECT_EQ(customers.getClientsPaginated(100).size(), 20u);
    EXPECT_TRUE(customers.getClientsPaginated(120).empty());

    customers.insertClient(customer(500, "ana"));
    customers.insertClient(customer(501, "Zoe"));
    customers.insertClient(customer(502, "Ángel"));
    std::vector<QString> names;
    for (qint64 offset = 0;; offset += CustomerDao::pageSize) {
        const auto page = customers.getClientsPaginated(offset);
        for (const Customer& c : page) names.push_back(c.name);
        // A short page is the last one: 123 rows come as 50, 50 and 23. With a multiple of 50 an
        // empty page would end the loop.
        if (page.size() < std::size_t(CustomerDao::pageSize)) break;
    }
    ASSERT_EQ(names.size(), 123u);
    const auto position = [&](const char* name) {
        return std::find(names.begin(), names.end(), QString::fromUtf8(name)) - names.begin();
    };
    // Binary order compares bytes: Z (0x5A) comes before a (0x61), and Á starts with 0xC3 in
    // UTF-8, after all ASCII letters.
    EXPECT_LT(position("Zoe"), position("ana"));
    EXPECT_LT(position("ana"), position("Ángel"));
}

TEST_F(CustomerDaoTest, ModelConversionsAndWholeRowReplacement) {
    CustomerDao customers(*db);
    CustomersCompanion stored = customer(7, "Luis");
    stored.phone = QStringLiteral("88887777");
    stored.email = QStringLiteral("luis@example.com");
    customers.insertClient(stored);

    CustomerModel model = customerFromRow(*customers.getClientById(7));
    EXPECT_EQ(model.phone, "88887777");
    // Cleared in the model, so the whole-row update must store NULL, while the untouched email
    // comes back as it was.
    model.phone.reset();
    model.name = QStringLiteral("Luis Mora");
    EXPECT_TRUE(customers.updateClient(customerRow(model)));
    Customer row = *customers.getClientById(7);
    EXPECT_EQ(row.name, "Luis Mora");
    EXPECT_EQ(row.phone, std::nullopt);
    EXPECT_EQ(row.email, "luis@example.com");
    EXPECT_EQ(row.createdAt, QDateTime(QDate(2024, 1, 2), QTime(8, 0)));

    // Every value present: a model without phone writes NULL over a stored one.
    model.id = 8;
    model.phone = QStringLiteral("1");
    customers.insertClient(customerCompanion(model));
    model.phone.reset();
    db->customers().update(customerCompanion(model), QStringLiteral("id = ?"), {8});
    EXPECT_EQ(customers.getClientById(8)->phone, std::nullopt);

    // Updating an unknown id gives false and does not insert the row.
    row.id = 404;
    EXPECT_FALSE(customers.updateClient(row));
    EXPECT_FALSE(customers.getClientById(404));
    // The default customer, 7 and 8.
    EXPECT_EQ(customers.getAllClients().size(), 3u);
}
