#pragma once
// A fresh database file per test, opened as the program opens it, with the
// few rows that foreign keys need.

#include "support/database_fixture.h"

class DaoTestDatabase : public DatabaseFixture {
protected:
    AppDatabase& db() { return *_db; }
    SqliteConnection& connection() { return _db->connection(); }

    qint64 addUser(const QString& name = QStringLiteral("cajero1")) {
        return db().users().insert(UsersCompanion::insert(name, QStringLiteral("x")));
    }
    qint64 addPaymentMethod(const QString& name = QStringLiteral("Efectivo")) {
        return db().paymentMethods().insert(PaymentMethodsCompanion::insert(name));
    }
    qint64 addClosedClosure() {
        return db().fiscalClosures().insert(
            FiscalClosuresCompanion::insert(QDateTime::currentDateTime(), QStringLiteral("closed")));
    }
    qint64 rowCount(const QString& table) {
        return number(connection(), QStringLiteral("SELECT count(*) FROM ") + table);
    }

private:
    std::unique_ptr<AppDatabase> _db = open();
};
