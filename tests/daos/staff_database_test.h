#pragma once
// A fresh database file per test, seeded as at a first start (roles,
// permissions, the account "admin", the first calibration).

#include "support/database_fixture.h"

#include <QTemporaryDir>

class StaffDatabaseTest : public DatabaseFixture {
protected:
    qint64 count(const QString& table, const QString& where = {}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table) +
                            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return number(db.connection(), sql);
    }
    qint64 product(const QString& name = QStringLiteral("Pan")) {
        return db.products().insert(ProductsCompanion::insert(name, 1000.0));
    }

    QTemporaryDir dir;
    AppDatabase db{AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("app_database.sqlite")))};
};
