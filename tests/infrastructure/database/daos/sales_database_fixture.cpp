/*
 * Prepares a new database for a sales test and builds the rows and models it needs. SetUp opens
 * the file and stores a seller and an open closure, whose ids sale() then puts into the invoice
 * model; that model is returned without being saved.
 */
#include "infrastructure/database/daos/sales_database_fixture.h"

void SalesDatabaseTest::SetUp() {
    // On failure the assertion leaves SetUp at once, so db stays null.
    ASSERT_TRUE(folder.isValid());
    db = std::make_unique<AppDatabase>(
        AppDatabaseConnection::atPath(folder.filePath(QStringLiteral("app_database.sqlite"))));
    sellerId = addUser(QStringLiteral("vendedor"));
    closureId = openClosure();
}

qint64 SalesDatabaseTest::addUser(const QString& username) {
    return db->users().insert(UsersCompanion::insert(
        username, QStringLiteral("$2a$10$abcdefghijklmnopqrstuuabcdefghijklmnopqrstuvwxyz01234")));
}

qint64 SalesDatabaseTest::openClosure(const QDateTime& start) {
    return db->fiscalClosures().insert(FiscalClosuresCompanion::insert(start, QStringLiteral("open")));
}

InvoiceModel SalesDatabaseTest::sale(const QDateTime& at, double total) const {
    InvoiceModel model;
    model.customerId = 1;
    model.date = at;
    model.subtotal = total;
    model.total = total;
    model.fiscalCloseId = closureId;
    model.userId = sellerId;
    return model;
}

qint64 SalesDatabaseTest::addProduct(const QString& name, double price, std::optional<double> cost) {
    ProductsCompanion values = ProductsCompanion::insert(name, price);
    values.cost = cost;
    return db->products().insert(values);
}

void SalesDatabaseTest::withoutForeignKeys(const QString& sql) {
    connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    connection().execute(sql);
    connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}
