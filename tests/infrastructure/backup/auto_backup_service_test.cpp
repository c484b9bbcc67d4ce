// When the automatic backup is due, what it writes and logs, and that it
// never throws: a missing folder is logged with its trigger and leaves the
// last run as it was.

#include "infrastructure/services/backup/auto_backup_service.h"

#include "backup_fixture.h"
#include "infrastructure/database/daos/auto_backup_settings_dao.h"

#include <QDir>

namespace {

class AutoBackupServiceTest : public BackupFixture {
protected:
    // The logger captures this and appends to logged, so a service must not outlive its fixture.
    // An error is joined to its message with " | ", which keeps one list entry per log call.
    FolderAutoBackupService service() {
        return FolderAutoBackupService(*database, *worker, clock, [this](const QString& message, const QString& error) {
            logged << (error.isEmpty() ? message : message + QStringLiteral(" | ") + error);
        });
    }
    // Replaces the settings with a single row of id 1. The last run is not among the named
    // columns, so it starts at its column default, and an absent path is bound as a default
    // SqlValue instead of text.
    void store(qint64 enabled, qint64 onClosure, qint64 onExit, std::optional<QString> folderPath) {
        database->connection().execute(QStringLiteral("DELETE FROM auto_backup_settings_table"));
        database->connection().execute(
            QStringLiteral("INSERT INTO auto_backup_settings_table (id, enabled, on_closure, on_exit, folder_path) "
                           "VALUES (1, ?, ?, ?, ?)"),
            {enabled, onClosure, onExit, folderPath ? SqlValue(*folderPath) : SqlValue()},
            {QStringLiteral("auto_backup_settings_table")});
    }
    AutoBackupSettingsTableData settings() { return AutoBackupSettingsDao(*database).getSettings(); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    QStringList logged;
};

TEST_F(AutoBackupServiceTest, IsDueOnlyWhenOnForTheMomentWithAFolder) {
    enum class Folder { none, blank, spaces, chosen };
    struct Case {
        qint64 enabled;
        qint64 flag;
        Folder folder;
        bool due;
    };
    // 2 x 3 x 4 = 24 combinations, of which one is due: enabled 1, flag 1 and a chosen folder.
    // Flag 2 is there to show that a value other than 1 does not count as on.
    std::vector<Case> cases;
    for (qint64 enabled : {0, 1})
        for (qint64 flag : {0, 1, 2})
            for (Folder folder : {Folder::none, Folder::blank, Folder::spaces, Folder::chosen})
                cases.push_back({enabled, flag, folder, enabled == 1 && flag == 1 && folder == Folder::chosen});
    for (const AutoBackupTrigger trigger : {AutoBackupTrigger::onClosure, AutoBackupTrigger::onExit}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << autoBackupTriggerName(trigger).toStdString() << " enabled " << c.enabled
                                            << " flag " << c.flag << " folder " << int(c.folder));
            std::optional<QString> path;
            if (c.folder == Folder::blank) path = QString();
            if (c.folder == Folder::spaces) path = QStringLiteral("   ");
            if (c.folder == Folder::chosen) path = folder.path();
            // For onClosure with flag 0 the row holds on_closure 0 and on_exit 1, so a service
            // reading the wrong column would wrongly be due.
            const bool closing = trigger == AutoBackupTrigger::onClosure;
            // The other moment's flag is on: it must not count.
            store(c.enabled, closing ? c.flag : 1, closing ? 1 : c.flag, path);
            FolderAutoBackupService backup = service();
            logged.clear();
            EXPECT_EQ(await(backup.isDue(trigger)), c.due);
            // Asking whether a backup is due must log nothing, so the message checked further down
            // comes from runIfDue().
            EXPECT_TRUE(logged.isEmpty());
            EXPECT_EQ(await(backup.runIfDue(trigger)), c.due);
            EXPECT_EQ(files().size(), c.due ? 1 : 0);
            // On for this moment but without a usable folder: the run is skipped with a warning.
            // Switched off, the same blank folder is skipped in silence.
            const bool blankWhenOn = c.enabled == 1 && c.flag == 1 && c.folder != Folder::chosen;
            EXPECT_EQ(logged, blankWhenOn
                                  ? QStringList{QStringLiteral(
                                        "⚠️ [AutoBackup] Activado pero sin carpeta configurada — se omite.")}
                              : c.due ? QStringList{QStringLiteral("✅ [AutoBackup] Respaldo automático "
                                                                   "creado: ") +
                                                    QDir(folder.path()).filePath(files().value(0))}
                                      : QStringList{});
            // The folder is shared by all the cases, and the count of 1 or 0 above holds only if
            // each case leaves it empty.
            for (const QString& file : files()) QFile::remove(QDir(folder.path()).filePath(file));
        }
    }
}

TEST_F(AutoBackupServiceTest, AWrittenBackupRecordsItsMomentAndBothFlagsBackUpAtBothMoments) {
    store(1, 1, 1, folder.path());
    FolderAutoBackupService backup = service();
    // The stored moment is the clock's (whole seconds) once the file is written.
    const auto expectRanNow = [this](const QDateTime& started) {
        ASSERT_TRUE(settings().lastRunAt);
        EXPECT_GE(settings().lastRunAt->toSecsSinceEpoch(), started.toSecsSinceEpoch());
        EXPECT_LE(settings().lastRunAt->toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
    };
    QDateTime started = clock.now();
    EXPECT_TRUE(await(backup.runIfDue(AutoBackupTrigger::onClosure)));
    expectRanNow(started);
    // A later minute gives the second file its own name; within 18:05 it would replace the first
    // and leave one file.
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(18, 7, 10)));
    EXPECT_TRUE(await(backup.isDue(AutoBackupTrigger::onExit)));
    started = clock.now();
    EXPECT_TRUE(await(backup.runIfDue(AutoBackupTrigger::onExit)));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("auto_backup_20250307_1805.json"),
                                    QStringLiteral("auto_backup_20250307_1807.json")}));
    expectRanNow(started);
}

TEST_F(AutoBackupServiceTest, AMissingFolderIsLoggedWithItsTriggerAndKeepsTheLastRun) {
    store(1, 0, 1, folder.path());
    FolderAutoBackupService backup = service();
    ASSERT_TRUE(await(backup.runIfDue(AutoBackupTrigger::onExit)));
    // Reading the optional directly relies on the ASSERT above: a backup that was written has
    // recorded its moment.
    const QDateTime lastRun = *settings().lastRunAt;

    // The drive is gone.
    AutoBackupSettingsDao::Changes moved;
    moved.folderPath = folder.path() + QStringLiteral("/usb_retirado");
    AutoBackupSettingsDao(*database).updateSettings(moved);
    // Five minutes on, a last run wrongly recorded by the failed backup would differ from the one
    // kept above.
    clock.set(clock.now().addSecs(300));
    logged.clear();
    // Starts as true so that the false expected below can only come from the call.
    bool written = true;
    EXPECT_NO_THROW(written = await(backup.runIfDue(AutoBackupTrigger::onExit)));
    EXPECT_FALSE(written);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(
        logged[0].startsWith(QStringLiteral("❌ [AutoBackup] Falló el respaldo automático (disparador: onExit) | ")))
        << logged[0].toStdString();
    EXPECT_EQ(*settings().lastRunAt, lastRun);
    EXPECT_FALSE(QFileInfo::exists(*moved.folderPath));

    // For a progress dialog the failure is an exception.
    EXPECT_THROW(await(runAutoBackupOrThrow(backup, AutoBackupTrigger::onExit)), std::runtime_error);
}

}  // namespace
