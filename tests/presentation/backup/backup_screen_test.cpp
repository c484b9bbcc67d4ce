// The backup page: its layout by the body's width, the header by the
// window's, and the automatic backup card storing every change at once.

#include "presentation/screens/settings/backup/backup_screen.h"

#include "infrastructure/database/daos/auto_backup_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/screens/settings/backup/auto_backup_settings_card.h"
#include "presentation/screens/settings/backup/elided_label.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"
#include "support/fakes/fake_file_dialogs.h"
#include "support/screen_driver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Shows the real screen over a real database, with the file dialogs replaced by a fake. The tests
// click named widgets, then compare what is visible with what the settings table holds.
class BackupScreenTest : public DatabaseFixture, protected test_support::ScreenKit {
protected:
    void SetUp() override {
        database = open();
        // The database and the dialogs stay owned by the fixture and are lent to the context, so
        // both must live as long as anything reads these providers.
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        context.override(fileDialogsProvider,
                         [this](AppContext&) { return AppContext::borrowed<platform::FileDialogs>(dialogs); });
    }
    void TearDown() override {
        // The screen is a child of the window. Deleting it first takes it off the window's child
        // list, so the window does not delete it again; a null pointer is harmless here.
        delete screen;
        window.reset();
    }

    // Builds a fresh window and screen of the given width and lets pending work finish before
    // returning. Rows a test wants shown from the start must be stored before this call.
    BackupScreen* show(int width) {
        window = std::make_unique<QWidget>();
        screen = new BackupScreen(backupScreenDeps(context), window.get());
        window->resize(width, 900);
        // The window has no layout that would stretch its child, so the screen gets the same size
        // by hand.
        screen->resize(width, 900);
        window->show();
        settle();
        return screen;
    }
    // Finds a widget in the tree even when it is hidden, for instance on a tab that is not
    // selected. Use shown() to check what the user sees.
    template <class T>
    T* find(const char* name) const {
        return test_support::named<T>(screen, name);
    }
    // Shown on screen, not only built.
    template <class T>
    T* shown(const char* name) const {
        // isVisibleTo asks whether the widget would be visible if the window were, so one hidden
        // ancestor up to the window is enough to give null.
        T* found = find<T>(name);
        return found && found->isVisibleTo(window.get()) ? found : nullptr;
    }
    // Refuses to press a button the user could not see. The assertion leaves this helper and not
    // the calling test, so the test goes on with the failure recorded.
    void click(const char* name) {
        auto* button = shown<QAbstractButton>(name);
        ASSERT_TRUE(button) << name;
        button->click();
        settle();
    }
    // Reads through a new DAO, so the checks see the stored row and not the state the card holds
    // in memory.
    AutoBackupSettingsTableData stored() { return AutoBackupSettingsDao(*database).getSettings(); }
    // Writes behind the provider's back, then makes it load again; without the load, a provider
    // already read would keep its older values.
    void store(const AutoBackupSettingsDao::Changes& changes) {
        AutoBackupSettingsDao(*database).updateSettings(changes);
        context.read(autoBackupSettingsProvider).load();
        settle();
    }

    // The context comes after the database and the dialogs it borrows, so it is destroyed before
    // them.
    std::unique_ptr<AppDatabase> database;
    FakeFileDialogs dialogs;
    AppContext context;
    std::unique_ptr<QWidget> window;
    BackupScreen* screen = nullptr;
};

TEST_F(BackupScreenTest, TheBodysWidthChoosesTabsOrCardsSideBySide) {
    struct Case {
        int width;
        bool sideBySide;
        bool compactHeader;
    };
    // The widths sit on both sides of the limits: 1299 still gives tabs and 1300 gives cards side
    // by side. For the header, 1100 keeps the subtitle and 1023 drops it.
    for (const Case c : {Case{1299, false, false}, Case{1300, true, false}, Case{1100, false, false},
                         Case{1023, false, true}, Case{1600, true, false}}) {
        SCOPED_TRACE(c.width);
        show(c.width);
        EXPECT_EQ(screen->sideBySide(), c.sideBySide);
        EXPECT_EQ(shown<QWidget>("backupTabs") != nullptr, !c.sideBySide);
        EXPECT_EQ(shown<QWidget>("backupWide") != nullptr, c.sideBySide);
        EXPECT_EQ(shown<QLabel>("backupSubtitle") != nullptr, !c.compactHeader);
        EXPECT_TRUE(shown<QWidget>("backupBack"));
        // The label may shorten its visible text to fit, so the test compares the full text, which
        // does not depend on the width.
        EXPECT_EQ(find<ElidedLabel>("backupTitle")->fullText(), QStringLiteral("Gestión de Base de Datos"));
        // The three cards are there in either layout.
        for (const char* card : {"BackupExportCard", "BackupRestoreCard", "AutoBackupSettingsCard"})
            EXPECT_TRUE(find<QWidget>(card)) << card;
        if (c.sideBySide) {
            EXPECT_TRUE(shown<QWidget>("BackupExportCard"));
            EXPECT_TRUE(shown<QWidget>("AutoBackupSettingsCard"));
            // Export and restore share the row equally, and the row's height is a constant of the
            // screen.
            EXPECT_EQ(find<QWidget>("BackupExportCard")->width(), find<QWidget>("BackupRestoreCard")->width());
            EXPECT_EQ(find<QWidget>("backupCardRow")->height(), BackupScreen::kCardRowHeight);
        } else {
            auto* tabs = find<QTabBar>("backupTabBar");
            ASSERT_EQ(tabs->count(), 3);
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("RESPALDAR"));
            EXPECT_EQ(tabs->tabText(1), QStringLiteral("RESTAURAR"));
            EXPECT_EQ(tabs->tabText(2), QStringLiteral("AUTO"));
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_TRUE(shown<QWidget>("BackupExportCard"));
            // Selecting the third tab hides the first page. Its card still exists, so shown()
            // turns null where find() would not.
            tabs->setCurrentIndex(2);
            settle();
            EXPECT_TRUE(shown<QWidget>("AutoBackupSettingsCard"));
            EXPECT_FALSE(shown<QWidget>("BackupExportCard"));
        }
        // A card must reach the screen's own provider instance; with another one, the export flag
        // would be raised where the screen does not look.
        EXPECT_EQ(BackupScreen::backupProviderOf(find<QWidget>("BackupExportCard")), &screen->backupProvider());
        EXPECT_FALSE(screen->backupProvider().isExporting());
        delete screen;
        // The next round builds a new screen, and TearDown deletes whatever this pointer holds.
        // Clearing it prevents a second delete after the last round.
        screen = nullptr;
    }
}

// With no folder or moment chosen yet, switching on stores the flag alone. The card then shows its
// placeholder for the folder, leaves both radio buttons unchecked and omits the last run line.
TEST_F(BackupScreenTest, SwitchingOnFirstShowsNoFolderAndNoMoment) {
    show(1400);
    EXPECT_FALSE(shown<QWidget>("autoBackupFolder"));
    click("autoBackupSwitch");
    EXPECT_EQ(stored().enabled, 1);
    EXPECT_EQ(shown<ElidedLabel>("autoBackupFolder")->fullText(), AutoBackupSettingsCard::kNoFolder);
    EXPECT_FALSE(shown<QRadioButton>("autoBackupOnClosure")->isChecked());
    EXPECT_FALSE(shown<QRadioButton>("autoBackupOnExit")->isChecked());
    EXPECT_FALSE(shown<QLabel>("autoBackupLastRun"));
}

TEST_F(BackupScreenTest, TheFolderDialogAnsweredStoresTheFolderAndCancelledChangesNothing) {
    AutoBackupSettingsDao::Changes on;
    on.enabled = true;
    // The row is stored before the screen is built, so the card opens switched on and its folder
    // button can be clicked.
    store(on);
    show(1400);
    dialogs.answer(QStringLiteral("/media/usb/respaldos"));
    click("autoBackupChoose");
    ASSERT_EQ(dialogs.folders().size(), 1u);
    EXPECT_EQ(dialogs.folders()[0].title, QStringLiteral("Elegir carpeta para respaldos automáticos"));
    EXPECT_EQ(stored().folderPath, QStringLiteral("/media/usb/respaldos"));
    EXPECT_EQ(shown<ElidedLabel>("autoBackupFolder")->fullText(), QStringLiteral("/media/usb/respaldos"));

    // An empty answer stands for a cancelled dialog. The dialog is still opened, starting from the
    // folder stored a moment ago, and that folder must remain afterwards.
    dialogs.answer(std::nullopt);
    click("autoBackupChoose");
    EXPECT_EQ(dialogs.folders().size(), 2u);
    EXPECT_EQ(dialogs.folders()[1].startFolder, QStringLiteral("/media/usb/respaldos"));
    EXPECT_EQ(stored().folderPath, QStringLiteral("/media/usb/respaldos"));
}

// A click on one moment has to write both columns: exit gives onExit 1 and onClosure 0, and
// closure then turns them into 0 and 1. Setting one without clearing the other would leave both
// on.
TEST_F(BackupScreenTest, TheMomentsExcludeEachOtherAndTheSwitchKeepsFolderAndMoment) {
    AutoBackupSettingsDao::Changes on;
    on.enabled = true;
    on.folderPath = QStringLiteral("/media/usb");
    store(on);
    show(1400);
    click("autoBackupOnExit");
    EXPECT_EQ(stored().onExit, 1);
    EXPECT_EQ(stored().onClosure, 0);
    EXPECT_TRUE(shown<QRadioButton>("autoBackupOnExit")->isChecked());
    click("autoBackupOnClosure");
    EXPECT_EQ(stored().onClosure, 1);
    EXPECT_EQ(stored().onExit, 0);
    EXPECT_TRUE(shown<QRadioButton>("autoBackupOnClosure")->isChecked());
    EXPECT_FALSE(shown<QRadioButton>("autoBackupOnExit")->isChecked());

    // Switching off hides the folder and moment controls but clears neither value, so switching on
    // again brings back "/media/usb" and the closure moment.
    click("autoBackupSwitch");
    EXPECT_EQ(stored().enabled, 0);
    EXPECT_FALSE(shown<QWidget>("autoBackupChoose"));
    EXPECT_FALSE(shown<QWidget>("autoBackupOnClosure"));
    click("autoBackupSwitch");
    EXPECT_EQ(stored().enabled, 1);
    EXPECT_EQ(shown<ElidedLabel>("autoBackupFolder")->fullText(), QStringLiteral("/media/usb"));
    EXPECT_TRUE(shown<QRadioButton>("autoBackupOnClosure")->isChecked());
    EXPECT_EQ(stored().folderPath, QStringLiteral("/media/usb"));
}

TEST_F(BackupScreenTest, BothFlagsShowTheClosingMomentAndTheLastRunHasItsMilliseconds) {
    AutoBackupSettingsDao::Changes ran;
    ran.enabled = true;
    ran.lastRunAt = QDateTime(QDate(2025, 3, 7), QTime(18, 5, 42));
    // This also makes sure a row exists; the UPDATE below would change nothing in an empty table.
    store(ran);
    // Clicks in the card keep the moments exclusive, so plain SQL is used to reach a row with both
    // flags set. The closure moment wins when it is displayed.
    database->connection().execute(QStringLiteral("UPDATE auto_backup_settings_table SET on_closure = 1, on_exit = 1"));
    context.read(autoBackupSettingsProvider).load();
    show(1400);
    EXPECT_TRUE(shown<QRadioButton>("autoBackupOnClosure")->isChecked());
    EXPECT_FALSE(shown<QRadioButton>("autoBackupOnExit")->isChecked());
    // The time was given in whole seconds, yet the text ends in ".000", so the milliseconds are
    // part of the display format.
    EXPECT_EQ(shown<QLabel>("autoBackupLastRun")->text(),
              QStringLiteral("Último respaldo automático: 2025-03-07 18:05:42.000"));
}

TEST_F(BackupScreenTest, AFailedReadShowsTheErrorInTheCard) {
    // The table goes before the screen is built, so the card's first read is the one that fails.
    database->connection().execute(QStringLiteral("DROP TABLE auto_backup_settings_table"));
    show(1400);
    auto* error = shown<QLabel>("autoBackupError");
    ASSERT_TRUE(error);
    // Just the prefix is compared, as the rest is the text of the underlying error.
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("Error: ")));
    // The failure stays inside the automatic backup card; the export card next to it is still
    // shown.
    EXPECT_TRUE(shown<QWidget>("BackupExportCard"));
}

}  // namespace
