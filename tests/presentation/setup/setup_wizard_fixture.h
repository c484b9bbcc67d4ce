/*
 * Gives the wizard tests a complete environment and short helpers to work it. SetUp opens the
 * database and puts the fakes, the database and the timers into the context, which has to happen
 * before anything reads from it; openWizard then builds the root and the dialog on top. Helpers
 * reach widgets by object name, and a press settles the screen before it returns, so a test can
 * check the result on its next line. Time moves only when a test advances it.
 */
#pragma once
// The setup wizard over a real database file, on manual time, with a fake
// Bluetooth scanner and a fake printing service, opened on a shown root.

#include "config/navigation/fixed_permission_check.h"
#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "platform/plugin_registry.h"
#include "presentation/app_root.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/setup/setup_wizard_dialog.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"
#include "support/fakes/fake_ble_scanner.h"
#include "support/fakes/fake_printing.h"
#include "support/screen_driver.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class SetupWizardFixture : public DatabaseFixture, protected test_support::ScreenKit {
protected:
    void SetUp() override {
        // SQLite keeps its write-ahead log and shared memory in files beside the database. Left
        // over from an earlier run, they must not meet a new database file.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path() + suffix);
        database = open();
        registry.provide<platform::BleScanner>(scanner);
        registry.provide<platform::Printing>(printing);
        // The context only borrows the database and the timers; the fixture owns them and has to
        // keep them alive while the context is in use.
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        usePluginRegistry(context, &registry);
    }
    void TearDown() override { root.reset(); }

    void openWizard(QSize size = {1280, 800}) {
        AppRootOptions options;
        options.access = &access;
        root = std::make_unique<AppRoot>(std::move(options));
        root->resize(size);
        root->show();
        settle();
        // The root is shown and settled first, so the dialog is laid out against its real size.
        ASSERT_TRUE(SetupWizardDialog::open(root.get(), setupScreenDeps(context)));
        settle();
        wizard = root->findChild<SetupWizardDialog*>(QStringLiteral("setupWizardDialog"));
        ASSERT_TRUE(wizard);
    }
    // For work that ends at no fixed moment, such as the password check on another thread. Use
    // advance() when the exact span matters.
    template <class Done>
    void advanceUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        test_support::advanceUntil(timers, done, limit);
        settle();
    }
    void advance(std::chrono::milliseconds span) { test_support::advance(timers, span); }

    template <class T = QWidget>
    T* find(const char* name) const {
        // Gives null for a name that is not there, which tests also use to prove that a widget
        // does not exist.
        return test_support::named<T>(root.get(), name);
    }
    // Replaces the whole text. setText does not emit textEdited, only textChanged.
    void type(const char* field, const QString& text) { find<QLineEdit>(field)->setText(text); }
    void press(const char* button) {
        auto* target = find<QPushButton>(button);
        ASSERT_TRUE(target) << button;
        QTest::mouseClick(target, Qt::LeftButton);
        settle();
    }
    QStringList stored(const QString& sql) { return rows(database->connection(), sql); }
    // -1 before the wizard has been opened, so that it is not mistaken for the first page, 0.
    int page() const { return wizard ? wizard->currentPage() : -1; }

    // Fills the business step and goes on to the password step.
    void passBusinessStep() {
        type("setupBusinessName", "Panadería Sol");
        type("setupBusinessEmail", "sol@panaderia.cr");
        press("setupBusinessContinue");
    }
    // Sets a new password and goes on to the printer step.
    void passPasswordStep() {
        // The save button stays disabled until the check of the initial password has answered, and
        // a click before that would be lost.
        advanceUntil([&] { return find<QPushButton>("setupSavePassword")->isEnabled(); });
        type("setupNewPassword", "clave-nueva");
        type("setupConfirmPassword", "clave-nueva");
        press("setupSavePassword");
    }

    // Members are destroyed in reverse order, so the root goes before the access check, context,
    // registry and database it works with. ManualTimers holds the address of the clock, which
    // therefore stands before it.
    std::unique_ptr<AppDatabase> database;
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    std::shared_ptr<FakeBleScanner> scanner = std::make_shared<FakeBleScanner>();
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>();
    platform::PluginRegistry registry;
    AppContext context;
    FixedPermissionCheck access;
    std::unique_ptr<AppRoot> root;
    // Belongs to the root and dies with it. After root.reset() it must not be used until
    // openWizard() has looked it up again.
    SetupWizardDialog* wizard = nullptr;
};
