// An upgrade stores version 74 only over the whole declared schema, and
// tells the local log what went wrong on its way.

#include "core/app_paths.h"
#include "core/log_sink.h"
#include "support/database_fixture.h"
#include "support/old_version_schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class SchemaUpgradeRepair : public DatabaseFixture {
protected:
    void SetUp() override {
        QDir().mkpath(AppPaths::documents());
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path() + suffix);
        previousLog = LogSink::setTarget(
            [this](const LogEntry& entry) { logged << entry.message + " | " + entry.error.value_or(QString()); });
    }
    void TearDown() override { LogSink::setTarget(std::move(previousLog)); }

    void writeOldFile(int version) {
        auto db = raw();
        OldVersionSchema::create(*db, version);
        db->execute(
            QStringLiteral("INSERT INTO roles (id, name) VALUES (1, 'Administrador'), (2, 'Vendedor'), "
                           "(3, 'Supervisor')"));
        db->execute(QStringLiteral("INSERT INTO closing_settings_table DEFAULT VALUES"));
    }

    // The console lines of the upgrade; an error's causing statement continues its line.
    QStringList upgrade() {
        testing::internal::CaptureStdout();
        open().reset();
        QStringList lines;
        for (const QString& line :
             QString::fromStdString(testing::internal::GetCapturedStdout()).split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(QStringLiteral("  ")) && !lines.isEmpty())
                lines.last() += u'\n' + line;
            else
                lines << line;
        return lines;
    }

    QStringList logged;
    LogTarget previousLog;
};

}  // namespace

TEST_F(SchemaUpgradeRepair, AColumnAnEarlierUpgradeLeftOutIsAddedBeforeTheVersionIsStored) {
    // A file of version 56 that an interrupted run of step 49 left without
    // cash_movements.work_shift_id and its index.
    writeOldFile(56);
    raw()->execute(QStringLiteral("ALTER TABLE cash_movements DROP COLUMN work_shift_id"));
    upgrade();

    auto db = raw();
    EXPECT_EQ(number(*db, "SELECT COUNT(*) FROM pragma_table_info('cash_movements') WHERE name = 'work_shift_id'"), 1);
    EXPECT_EQ(number(*db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_cash_movements_work_shift_id'"), 1);
    EXPECT_EQ(number(*db, "PRAGMA user_version"), 74);
    EXPECT_TRUE(logged.join(u'\n').contains(QStringLiteral("cash_movements.work_shift_id")))
        << logged.join(u'\n').toStdString();
}

TEST_F(SchemaUpgradeRepair, TheStepsErrorsGoToTheLogAsWellAsTheConsole) {
    writeOldFile(35);
    QStringList errors;
    for (const QString& line : upgrade())
        if (line.startsWith(QStringLiteral("⚠️"))) errors << line;
    // The known duplicate columns of a file older than the settings table.
    ASSERT_FALSE(errors.isEmpty());
    ASSERT_EQ(logged.size(), errors.size()) << logged.join(u'\n').toStdString();
    for (int i = 0; i < errors.size(); ++i) {
        const QString title = logged[i].section(QStringLiteral(" | "), 0, 0);
        const QString error = logged[i].section(QStringLiteral(" | "), 1);
        EXPECT_EQ(title + QStringLiteral(": ") + error, errors[i]);
    }
}
