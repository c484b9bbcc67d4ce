// Leaving through the sidebar with an on-exit backup due: the progress dialog
// runs it, shows the failure of a removed drive, and the program still ends.

#include "infrastructure/database/daos/auto_backup_settings_dao.h"
#include "infrastructure/database/providers/backup_dao_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/shell_fixture.h"
#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Drives the whole shell from login to exit on its timers. Settings are written through the
// shell's own DAO, then the exit is confirmed with real mouse clicks and the dialog's texts are
// collected until an exit code appears.
class ExitBackup : public ::testing::Test {
protected:
    ExitBackup() {
        shell.accounts.add("admin", "482913");
        shell.start("/inicio");
        shell.advance(200ms);
        test_support::drive(shell.auth().login("admin", "482913"), shell.timers);
        // Closes whatever dialogs the login opened, so that they do not cover the sidebar the
        // tests click.
        shell.root->dialogs().closeAll();
        shell.settle();
    }
    // The database outlives the test: the next one finds no backup due.
    ~ExitBackup() override {
        AutoBackupSettingsDao::Changes off;
        off.enabled = false;
        off.onExit = false;
        shell.context.read(autoBackupSettingsDaoProvider).updateSettings(off);
    }
    // Turns on the exit moment and turns off the closure moment, so leaving the program is what
    // makes the backup due. A blank folder path is allowed and means nothing is due.
    void configure(const QString& folderPath) {
        AutoBackupSettingsDao::Changes changes;
        changes.enabled = true;
        changes.onExit = true;
        changes.onClosure = false;
        changes.folderPath = folderPath;
        shell.context.read(autoBackupSettingsDaoProvider).updateSettings(changes);
    }
    AutoBackupSettingsTableData settings() { return shell.context.read(autoBackupSettingsDaoProvider).getSettings(); }
    // The first click opens the confirmation. The shell must settle before the second, because the
    // confirm button does not exist until then.
    void confirmExit() {
        QTest::mouseClick(shell.find<QWidget>("sidebarExit"), Qt::LeftButton);
        shell.settle();
        QTest::mouseClick(shell.find<QPushButton>("appDialogConfirm"), Qt::LeftButton);
        shell.settle();
    }
    // The texts the progress dialog showed, in order, until the program ended.
    QStringList facesUntilExit() {
        QStringList seen;
        shell.advanceUntil(
            [&] {
                // Polled on every step, so a text is kept just when it differs from the last one
                // kept: start, start, done gives two entries. While no dialog exists there is no
                // label and nothing is added.
                if (auto* label = shell.root->findChild<QLabel*>("backupProgressText"))
                    if (seen.isEmpty() || seen.back() != label->text()) seen << label->text();
                return shell.exitCode.has_value();
            },
            30s);
        return seen;
    }

    ShellFixture shell;
    QTemporaryDir folder;
};

TEST_F(ExitBackup, ARemovedDriveShowsTheFailureAndTheProgramStillEnds) {
    // This subfolder is never created, which makes the path behave like a drive that has been
    // pulled out.
    configure(folder.path() + QStringLiteral("/usb_retirado"));
    // Taken before the exit, since a failed backup must leave the last run as it was, whether
    // empty or set by an earlier test.
    const std::optional<QDateTime> lastRun = settings().lastRunAt;
    confirmExit();
    const QStringList faces = facesUntilExit();
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_EQ(faces.front(), QStringLiteral("Se configuró hacer un respaldo automático antes de cerrar. Iniciando..."));
    EXPECT_EQ(faces.back(), QStringLiteral("No se pudo completar la copia de seguridad automática."));
    // A failed backup neither blocks the exit nor changes its code.
    EXPECT_EQ(shell.exitCode, 0);
    EXPECT_EQ(settings().lastRunAt, lastRun);
    EXPECT_NE(LocalLogService::readLogs().indexOf(
                  QStringLiteral("❌ [AutoBackup] Falló el respaldo automático (disparador: onExit)")),
              -1);
}

TEST_F(ExitBackup, AWrittenBackupShowsItsCompletionBeforeTheEnd) {
    configure(folder.path());
    confirmExit();
    const QStringList faces = facesUntilExit();
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_EQ(faces.back(), QStringLiteral("Copia de seguridad completada"));
    EXPECT_EQ(shell.exitCode, 0);
    // The temporary folder is new for each test, so one file in it means exactly one backup was
    // written.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(settings().lastRunAt);
}

TEST_F(ExitBackup, NothingDueEndsAtOnceWithoutADialog) {
    // Three spaces count as no folder, so no backup is due although the switch and the exit moment
    // are both on.
    configure(QStringLiteral("   "));
    confirmExit();
    EXPECT_TRUE(facesUntilExit().isEmpty());
    EXPECT_EQ(shell.exitCode, 0);
}

}  // namespace
