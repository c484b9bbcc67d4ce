/*
 * Checks that the automatic backup settings live in a single row, created by the first read and
 * changed one value at a time through updateSettings().
 */
#include "infrastructure/database/daos/auto_backup_settings_dao.h"

#include "dao_test_database.h"

namespace {
class AutoBackupSettingsDaoTest : public DaoTestDatabase {
protected:
    AutoBackupSettingsDao dao{db()};
};
}  // namespace

TEST_F(AutoBackupSettingsDaoTest, FirstReadCreatesRowOneSwitchedOff) {
    const AutoBackupSettingsTableData row = dao.getSettings();
    // Row id 1, every switch 0, and null for both the folder and the last run.
    EXPECT_EQ(row, (AutoBackupSettingsTableData{1, 0, std::nullopt, 0, 0, QString(), std::nullopt}));
    dao.ensureInitialized();
    dao.ensureInitialized();
    EXPECT_EQ(rowCount("auto_backup_settings_table"), 1);
}

TEST_F(AutoBackupSettingsDaoTest, UpdateWritesOnlyTheGivenValues) {
    dao.updateSettings({.folderPath = QStringLiteral("/respaldos"), .onExit = true});
    // Fields left out of the braces stay unset and are not written, so the folder and the exit
    // switch survive.
    dao.updateSettings({.enabled = true});
    AutoBackupSettingsTableData expected{1, 1, QStringLiteral("/respaldos"), 0, 1, QString(), std::nullopt};
    EXPECT_EQ(dao.getSettings(), expected);

    const QDateTime ran(QDate(2024, 5, 1), QTime(21, 30, 15));
    dao.updateSettings({.lastRunAt = ran});
    expected.lastRunAt = ran;
    EXPECT_EQ(dao.getSettings(), expected);

    // Nothing given clears nothing; an empty folder text is stored.
    dao.updateSettings({});
    EXPECT_EQ(dao.getSettings(), expected);
    // An explicit false is a given value, so the exit switch goes from 1 to 0.
    dao.updateSettings({.folderPath = QString(), .onClosure = true, .onExit = false});
    expected.folderPath = QString();
    expected.onClosure = 1;
    expected.onExit = 0;
    EXPECT_EQ(dao.getSettings(), expected);
}
