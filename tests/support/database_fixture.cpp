/*
 * Gives each test one SQLite file at a fixed path under the documents folder, removed before and
 * after the test, and lets the test open it through the application's database object or a plain
 * connection and read results back as text.
 */
#include "support/database_fixture.h"

#include "core/app_paths.h"

#include <QFile>

namespace {
void removeFiles(const QString& path) {
    // SQLite may keep a log, an index of it or a rollback journal beside the file; one left behind
    // could be taken for part of the next test's new database. Removing a file that is not there
    // simply returns false.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}
}  // namespace

DatabaseFixture::DatabaseFixture() { removeFiles(path()); }

// The test's own members, its database among them, are gone by now.
DatabaseFixture::~DatabaseFixture() { removeFiles(path()); }

QString DatabaseFixture::path() const { return AppPaths::documents() + QStringLiteral("/app_database.sqlite"); }

std::unique_ptr<AppDatabase> DatabaseFixture::open() {
    auto database = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(path()));
    // Asks for the connection now, so that the caller gets an object that is already open.
    database->connection();
    return database;
}

std::unique_ptr<SqliteConnection> DatabaseFixture::raw() { return std::make_unique<SqliteConnection>(path()); }

QStringList DatabaseFixture::rows(SqliteConnection& connection, const QString& sql) {
    QStringList result;
    connection.query(sql, {}, [&](const ResultRow& row) {
        QStringList columns;
        const Statement& statement = row.statement();
        for (int i = 0; i < statement.columnCount(); ++i)
            columns << (statement.isNull(i) ? QStringLiteral("NULL") : statement.textAt(i));
        result << columns.join(u'|');
    });
    return result;
}

qint64 DatabaseFixture::number(SqliteConnection& connection, const QString& sql) {
    const SqlValue value = connection.queryValue(sql);
    // Only an integer result is returned: a text, a real or NULL gives -1, which cannot be told
    // from a stored -1.
    const auto* integer = std::get_if<qint64>(&value.storage());
    return integer ? *integer : -1;
}
