/*
 * Opens a SQLite file that each test starts from scratch, and gives tests the connection and a row
 * counter.
 */
#pragma once
// A fresh database file with all tables created and foreign keys on.

#include "infrastructure/database/tables/all_tables.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QStandardPaths>
#include <memory>

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QDir::homePath();
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/tables_test.sqlite");
        // Removed first, since a file left by an earlier test would still hold its tables and
        // rows.
        QFile::remove(path);
        db = std::make_unique<SqliteConnection>(path);
        db->transaction([&] {
            for (const TableSchema* schema : allTableSchemas()) db->execute(schema->createTableSql());
        });
        db->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    qint64 count(const QString& table) {
        const SqlValue value = db->queryValue(QStringLiteral("SELECT COUNT(*) FROM ") + quoted(table));
        return std::get<qint64>(value.storage());
    }

    QString path;
    std::unique_ptr<SqliteConnection> db;
};
