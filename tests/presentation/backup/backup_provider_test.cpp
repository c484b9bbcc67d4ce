// The backup page's provider over a real database file: who may restore,
// the interactive export through the save dialog (cancelled, saved, failed)
// with its busy flag, and the dialog that picks the file to restore.

#include "presentation/providers/backup/backup_provider.h"

#include "core/app_error.h"
#include "core/files/private_temp_folder.h"
#include "infrastructure/backup/backup_fixture.h"
#include "support/fakes/fake_file_dialogs.h"

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <nlohmann/json.hpp>

namespace {

// Gives each account the same id, 5, so the cases below differ by user name, permissions and
// session fields and never by id.
UserModel account(const char* name) {
    UserModel user;
    user.id = 5;
    user.username = QLatin1String(name);
    return user;
}

// Runs the provider against the database, worker and clock of the base fixture and against dialogs
// that answer from the test. Providers are created as locals in the tests, so they are gone before
// the members they point to.
class BackupProviderTest : public BackupFixture {
protected:
    // The session is captured by value: the provider sees the state as it was at this call, and a
    // later change to the caller's AuthState does not reach it. The repository gets the address of
    // the fixture's dialogs, so it must not outlive the fixture. A test passes its own file
    // factory to make chosen writes fail.
    std::unique_ptr<BackupProvider> provider(AuthState session = {}, BackupRepository::FileFactory files = {}) {
        auto repository = std::make_unique<BackupRepository>(*database, *worker, clock, std::move(files));
        repository->useFileDialogs(&dialogs);
        return std::make_unique<BackupProvider>(std::move(repository), [session] { return session; });
    }
    // Counts the marker row with plain SQL, bypassing the repository under test: 1 means the
    // database was left alone, 0 that a restore replaced its users.
    qint64 intruders() {
        return number(*raw(), QStringLiteral("SELECT count(*) FROM users WHERE username = 'intruso'"));
    }
    // Makes a real backup through a separate repository that has no dialogs and writes straight
    // into the test folder. Call it before the marker row is inserted, or a restore would bring
    // the marker back.
    QString exportFile() {
        BackupRepository backup(*database, *worker, clock);
        return await(backup.exportToFolder(folder.path()));
    }
    // Lists what the export left in the private temporary folder. An empty list after createBackup
    // means its staged file was removed, whichever way the export ended.
    static QStringList staged() {
        return QDir(PrivateTempFolder::path()).entryList({QStringLiteral("backup_*")}, QDir::Files);
    }

    FakeFileDialogs dialogs;
};

// The backup is taken before any marker user exists, so an allowed restore makes the marker vanish
// and a refused one leaves it in place. This checks the data as well as the error.
TEST_F(BackupProviderTest, OnlyTheAdministratorOrABorrowedSessionMayRestore) {
    const QString file = exportFile();
    struct Case {
        const char* name;
        AuthState session;
        bool allowed;
    };
    // The capital letter is deliberate: the account is allowed although the borrowed case spells
    // the same name in lower case.
    AuthState admin;
    admin.user = account("Admin");
    AuthState borrowed;
    borrowed.user = account("admin");
    borrowed.adminSessionFrom = account("cajera");
    // Still 180 seconds ahead on the fixture's clock, so the borrowed session has not run out when
    // the restore asks.
    borrowed.adminSessionUntil = clock.now().addSecs(180);
    // This user has the same name as the refused seller, so it is the running support session that
    // opens the restore.
    AuthState support;
    support.user = account("cajera");
    support.supportSessionUntil = clock.now().addSecs(600);
    AuthState seller;
    seller.user = account("cajera");
    // Holding the backup and user administration keys must not be enough: the restore is refused
    // with both present.
    seller.permissions = {QStringLiteral("configuracion.respaldo"), QStringLiteral("usuarios.administrar")};
    const Case cases[] = {
        {"the admin account", admin, true},       {"a temporary administrator session", borrowed, true},
        {"a support session", support, true},     {"another user, whatever the keys", seller, false},
        {"nobody logged in", AuthState{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker goes in anew for each case, because an allowed restore in the case before has
        // wiped it.
        raw()->execute(
            QStringLiteral("INSERT INTO users (username, password_hash, is_active, created_at) VALUES ('intruso', "
                           "'x', 1, 1)"));
        std::unique_ptr<BackupProvider> backup = provider(c.session);
        std::optional<QString> error;
        // The exception is turned into an optional message, so a refused case does not end the
        // loop and both outcomes go through the same checks.
        try {
            await(backup->performRestore(file));
        } catch (const std::exception& failure) {
            error = exceptionMessage(failure);
        }
        EXPECT_EQ(error.has_value(), !c.allowed);
        if (error) {
            EXPECT_EQ(*error, BackupProvider::kRestoreRefused);
        }
        EXPECT_EQ(intruders(), c.allowed ? 0 : 1);
        // Clears the marker a refused restore left behind; otherwise the next case would start
        // with a leftover row and its count would be wrong.
        raw()->execute(QStringLiteral("DELETE FROM users WHERE username = 'intruso'"));
    }
}

TEST_F(BackupProviderTest, TheExportAsksWhereAndKeepsAWholePrivateFile) {
    const QString chosen = folder.filePath(QStringLiteral("mi respaldo.json"));
    struct Case {
        const char* name;
        std::optional<QString> answer;
        bool saved;
    };
    // The cancelled case has to come first: it expects the chosen file to be absent, and the saved
    // case creates it.
    for (const Case& c : {Case{"cancelled", std::nullopt, false}, Case{"saved", chosen, true}}) {
        SCOPED_TRACE(c.name);
        dialogs.answer(c.answer);
        std::unique_ptr<BackupProvider> backup = provider();
        std::vector<bool> flags;
        // Samples the flag at each change signal, giving its history. The expected {true, false}
        // means exactly two notifications, one on raising and one on lowering, also when the
        // dialog is cancelled.
        QObject::connect(backup.get(), &NotifierBase::changed, [&] { flags.push_back(backup->isExporting()); });
        // A cancelled dialog is an ordinary false result, not an exception.
        EXPECT_EQ(await(backup->createBackup()), c.saved);
        EXPECT_EQ(flags, (std::vector<bool>{true, false}));
        EXPECT_FALSE(backup->isExporting());
        EXPECT_EQ(QFile::exists(chosen), c.saved);
        EXPECT_TRUE(staged().isEmpty()) << staged().join(u',').toStdString();
    }
    ASSERT_EQ(dialogs.saves().size(), 2u);
    const platform::SaveFileRequest& request = dialogs.saves().back();
    EXPECT_EQ(request.title, QStringLiteral("Guardar Copia de Seguridad"));
    // The suggestion carries date and minute, here 2025-03-07 at 18:05, so it depends on the
    // fixture's clock standing at that moment.
    EXPECT_EQ(request.suggestedName, QStringLiteral("backup_20250307_1805.json"));
    EXPECT_EQ(request.extension, QStringLiteral("json"));

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(chosen).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const backup_document::Json document = backup_document::Json::parse(bytesOf(chosen).toStdString());
    // The ñ and the emoji show that text outside ASCII survives the trip through the file.
    EXPECT_EQ(document.at("data").at("products").at(0).at("name"), "Pan de ñame 🍞");
    EXPECT_EQ(document.at("data").size(), 27u);
}

TEST_F(BackupProviderTest, AFailedExportLowersTheFlagAndLeavesTheChosenFileAlone) {
    const QString chosen = folder.filePath(QStringLiteral("anterior.json"));
    {
        // The inner scope closes the file, which flushes its bytes to disk before the export
        // starts.
        QFile earlier(chosen);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("anterior");
    }
    dialogs.answer(chosen);
    // The staged file is written; the copy to the chosen place fails.
    std::unique_ptr<BackupProvider> backup = provider({}, [chosen](const QString& path) {
        // The factory diverts just the chosen path to a folder under /proc that cannot exist, so
        // opening it fails. The staged path passes through unchanged and is written normally.
        auto file =
            std::make_unique<SavedFile::Writer>(path == chosen ? QStringLiteral("/proc/no/such/folder/x") : path);
        return file;
    });
    // Unlike a cancelled dialog, a failed write reaches the caller as an exception, and the flag
    // must be down by then.
    EXPECT_THROW(await(backup->createBackup()), std::runtime_error);
    EXPECT_FALSE(backup->isExporting());
    EXPECT_EQ(bytesOf(chosen), QByteArray("anterior"));
    EXPECT_TRUE(staged().isEmpty());
}

TEST_F(BackupProviderTest, TheRestoreFileIsPickedAsJson) {
    // One answer is queued for two picks. The first takes it, and the second, finding none, comes
    // back empty like a cancelled dialog.
    dialogs.answer(QStringLiteral("/media/usb/backup_20250301_1842.json"));
    std::unique_ptr<BackupProvider> backup = provider();
    EXPECT_EQ(await(backup->pickFileForRestore()), QStringLiteral("/media/usb/backup_20250301_1842.json"));
    EXPECT_EQ(await(backup->pickFileForRestore()), std::nullopt);
    ASSERT_EQ(dialogs.opens().size(), 2u);
    EXPECT_EQ(dialogs.opens()[0].title, QStringLiteral("Seleccionar archivo de respaldo"));
    EXPECT_EQ(dialogs.opens()[0].extensions, QStringList{QStringLiteral("json")});
}

}  // namespace
