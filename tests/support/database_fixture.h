#pragma once
// A database file in the test's own home folder, with a second, plain
// connection for looking at the file and for crafting damaged ones.

#include "infrastructure/database/app_database.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <ostream>

class DatabaseFixture : public ::testing::Test {
public:
    // Each test starts without a file: the home folder lasts the whole
    // process, so a file of an earlier test would otherwise be found.
    DatabaseFixture();
    // And leaves none: the shell tests run over the same file, and a table a
    // test dropped would stay dropped for them.
    ~DatabaseFixture() override;

    QString path() const;
    // A new database object over the file, opened.
    std::unique_ptr<AppDatabase> open();
    // A plain connection to the file; foreign keys off, no open sequence.
    std::unique_ptr<SqliteConnection> raw();

    // The rows of a query, each as its columns' texts joined by "|".
    static QStringList rows(SqliteConnection& connection, const QString& sql);
    static qint64 number(SqliteConnection& connection, const QString& sql);
};
