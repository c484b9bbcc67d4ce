#pragma once
// A fresh database file per test, with what sales need to refer to: the
// seeded default customer and administrator, a seller and an open closure.

#include "domain/models/invoice_model.h"
#include "infrastructure/database/app_database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

class SalesDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;

    SqliteConnection& connection() { return db->connection(); }
    qint64 addUser(const QString& username);
    qint64 openClosure(const QDateTime& start = QDateTime(QDate(2024, 3, 1), QTime(7, 0)));
    // A sale by the seller to the default customer in the open closure.
    InvoiceModel sale(const QDateTime& at, double total = 1000.0) const;
    qint64 addProduct(const QString& name, double price = 1000.0, std::optional<double> cost = std::nullopt);
    // Runs a statement with foreign keys off, to leave a dangling reference
    // as an old database may hold one.
    void withoutForeignKeys(const QString& sql);

    QTemporaryDir folder;
    std::unique_ptr<AppDatabase> db;
    qint64 sellerId = 0;
    qint64 closureId = 0;
};
