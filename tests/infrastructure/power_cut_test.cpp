// A power cut at any step of a file the till writes for itself leaves either
// the old file or the whole new one, and the next start can go on: the
// owner can log in and nothing acknowledged is lost.

#include "core/app_error.h"
#include "core/app_paths.h"
#include "core/files/saved_file.h"
#include "core/installation_settings.h"
#include "core/password_hasher.h"
#include "infrastructure/services/safe_shared_preferences.h"
#include "support/database_fixture.h"
#include "support/power_cut_disk.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Clears the installation settings file before and after each test, so that every test begins
// without one and none leaves its own behind.
class PowerCut : public DatabaseFixture {
protected:
    PowerCut() { QFile::remove(InstallationSettings::filePath()); }
    ~PowerCut() override { QFile::remove(InstallationSettings::filePath()); }

    // The settings store under test lies in the second folder and the exported file in the first,
    // so both have to be watched for their writes to be cut.
    static QStringList watched() { return {AppPaths::documents(), AppPaths::applicationSupport()}; }

    // What the login offers after a start: the admin's hash and the password
    // it pre-fills.
    struct Login {
        QString hash;
        QString offered;
        // An empty offered password counts as a login that fails, so a start that pre-fills
        // nothing cannot pass; otherwise the offered text has to match the stored hash.
        bool works() const { return !offered.isEmpty() && PasswordHasher::verify(offered, hash); }
    };
    // Opens the database as a program start does and only then reads the pre-filled password. The
    // database closes on return, so the next restore or start finds no connection of this one
    // still open.
    Login start() {
        std::unique_ptr<AppDatabase> database = open();
        return {rows(database->connection(), QStringLiteral("SELECT password_hash FROM users WHERE id = 1")).value(0),
                InstallationSettings::initialAdminPassword()};
    }

    // A file that is missing or cannot be opened gives a marker text that matches neither the old
    // nor the new contents, so its loss shows up as a failure.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ninguno>");
    }
};

}  // namespace

TEST_F(PowerCut, AFirstStartCutAtAnyStepLeavesALoginThatWorks) {
    PowerCutDisk disk(watched());
    start();
    disk.cutNow(QStringLiteral("tras el primer inicio"));
    // The list is copied before the loop, because each start in the loop touches the watched
    // folders again and must not change what is being walked.
    const std::vector<PowerCutDisk::Cut> cuts = disk.cuts();
    // Without a lower bound the loop below would also pass when no cut was recorded at all.
    ASSERT_GE(cuts.size(), 4u) << "the installation file goes through every step";
    for (const PowerCutDisk::Cut& cut : cuts) {
        // Each start may write files itself, so the state of the cut is put back before every one.
        disk.restore(cut);
        EXPECT_TRUE(start().works()) << cut.when.toStdString();
    }
}

TEST_F(PowerCut, AnUntouchedFirstAdministratorWithoutItsFileGetsANewFirstPassword) {
    const QString first = start().offered;
    QFile::remove(InstallationSettings::filePath());
    // The admin is still untouched here, so a start without the file makes a new password. Since
    // the new text differs from the first and still verifies, the stored hash was replaced along
    // with it.
    const Login next = start();
    EXPECT_TRUE(next.works());
    EXPECT_NE(next.offered, first);

    // Once the shop holds anything of its own, the admin's password stays
    // and none is made.
    for (const char* sql : {"UPDATE general_settings_table SET is_first_setup_completed = 1",
                            "INSERT INTO products (name, price) VALUES ('Pan', 1000.0)"}) {
        SCOPED_TRACE(sql);
        {
            std::unique_ptr<AppDatabase> database = open();
            // Both rounds begin with the flag at 0. Otherwise the flag set in the first round
            // would still be there in the second, and the product alone would not be tested.
            database->connection().execute(
                QStringLiteral("UPDATE general_settings_table SET "
                               "is_first_setup_completed = 0"));
            database->connection().execute(QString::fromLatin1(sql));
        }
        QFile::remove(InstallationSettings::filePath());
        const Login kept = start();
        // Both rounds compare with the hash from before the loop, so a password remade in either
        // of them is noticed.
        EXPECT_EQ(kept.hash, next.hash);
        EXPECT_TRUE(kept.offered.isEmpty());
        EXPECT_FALSE(QFile::exists(InstallationSettings::filePath()));
        // Takes the product away again; the flag is reset at the top of the next round instead.
        open()->connection().execute(QStringLiteral("DELETE FROM products"));
    }
}

TEST_F(PowerCut, AnEmptyInstallationFileSaysWhatToDo) {
    start();
    QFile::remove(InstallationSettings::filePath());
    // Opening for writing is enough to create the file with zero bytes, and the temporary closes
    // it at the end of the statement.
    QFile(InstallationSettings::filePath()).open(QIODevice::WriteOnly);
    try {
        start();
        FAIL() << "an empty installation file was taken for settings";
    } catch (const InstallationSettingsError& error) {
        const QString text = exceptionMessage(error);
        EXPECT_TRUE(text.startsWith(QStringLiteral("El archivo de ajustes de la instalación está dañado: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Qué hacer: "))) << text.toStdString();
    }
}

// Each cut leaves the old value or the new one, and once the write said it
// was saved, the new one.
TEST_F(PowerCut, ASettingsChangeAndAnExportAreOldOrWholeAndKeptOnceSaved) {
    const QString folder = AppPaths::applicationSupport();
    // A new preferences object each time makes the value come from the file and not from a store
    // already in memory. A missing key and a store that does not open give different markers, and
    // both fail the check below.
    const auto setting = [folder] {
        SafeSharedPreferences preferences({[folder] { return folder; }});
        Result<PreferenceStore*> store = preferences.open();
        return store ? store.value()->getString(QStringLiteral("impresora")).value_or(QStringLiteral("<ninguna>"))
                     : QStringLiteral("<sin almacén>");
    };
    const auto change = [folder](const QString& value) {
        SafeSharedPreferences preferences({[folder] { return folder; }});
        Result<PreferenceStore*> store = preferences.open();
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(store);
        ASSERT_TRUE(store.value()->setString(QStringLiteral("impresora"), value));
    };
    const QString exported = AppPaths::documents() + QStringLiteral("/inventario.pdf");
    QFile::remove(exported);
    // The old value and the old export are written before the disk starts watching, so they are
    // the state every cut starts from.
    change(QStringLiteral("Caja"));
    SavedFile::write(exported, "viejo");

    PowerCutDisk disk(watched());
    change(QStringLiteral("Bodega"));
    disk.cutNow(QStringLiteral("tras guardar el ajuste"));
    // Counted after cutNow, so the last of these cuts is the one taken once the change had been
    // reported as saved.
    const std::size_t changed = disk.cuts().size();
    SavedFile::write(exported, "nuevo y entero");
    disk.cutNow(QStringLiteral("tras exportar"));
    const std::vector<PowerCutDisk::Cut> cuts = disk.cuts();
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        disk.restore(cuts[i]);
        const std::string when = cuts[i].when.toStdString();
        const QString value = setting();
        // With 5 cuts counted in `changed`, indexes 0 to 3 may show either value, while index 4 (4
        // + 1 >= 5) and all later ones must show Bodega.
        const QStringList settingNow = i + 1 >= changed ? QStringList{"Bodega"} : QStringList{"Caja", "Bodega"};
        EXPECT_TRUE(settingNow.contains(value)) << when << ": " << value.toStdString();
        const QByteArray file = bytesOf(exported);
        // Only the last cut was taken after the export had returned, so only there is the old file
        // no longer accepted.
        const QList<QByteArray> exportNow =
            i + 1 == cuts.size() ? QList<QByteArray>{"nuevo y entero"} : QList<QByteArray>{"viejo", "nuevo y entero"};
        EXPECT_TRUE(exportNow.contains(file)) << when << ": " << file.toStdString();
    }
    QFile::remove(exported);
}
