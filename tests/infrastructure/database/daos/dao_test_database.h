#pragma once
// A fresh database file per test, with the few rows that foreign keys need.

#include "infrastructure/database/app_database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

class DaoTestDatabase : public ::testing::Test {
protected:
    QString path() const { return _dir.filePath(QStringLiteral("app_database.sqlite")); }
    AppDatabase& db() { return *_db; }
    SqliteConnection& connection() { return _db->connection(); }

    qint64 addUser(const QString& name = QStringLiteral("cajero1")) {
        return UsersTable(&connection()).insert(UsersCompanion::insert(name, QStringLiteral("x")));
    }
    qint64 addPaymentMethod(const QString& name = QStringLiteral("Efectivo")) {
        return PaymentMethodsTable(&connection()).insert(PaymentMethodsCompanion::insert(name));
    }
    qint64 addClosedClosure() {
        FiscalClosuresCompanion values =
            FiscalClosuresCompanion::insert(QDateTime::currentDateTime(), QStringLiteral("closed"));
        return FiscalClosuresTable(&connection()).insert(values);
    }
    qint64 rowCount(const QString& table) {
        const SqlValue count = connection().queryValue(QStringLiteral("SELECT count(*) FROM ") + table);
        return std::get<qint64>(count.storage());
    }

private:
    QTemporaryDir _dir;
    std::unique_ptr<AppDatabase> _db = std::make_unique<AppDatabase>(path());
};
