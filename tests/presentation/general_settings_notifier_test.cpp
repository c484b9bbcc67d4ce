/*
 * Checks the general settings notifier against a real database file, comparing what it publishes
 * with what the row holds. Each setter returns a result, writes to the settings row and publishes
 * a new state; the tests read the row with SQL of their own, so an error in the notifier's reading
 * cannot hide one in its writing. The fixture replaces the database and repository providers,
 * which lets a test count or fail the marking of pending sales, and a trigger makes writes fail on
 * demand. Overrides must be in place before the first read of a provider, since the object made
 * then is kept.
 */
#include "core/providers/provider_ref.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/settings_dao_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

class GeneralSettingsNotifierTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The database goes together with its -wal and -shm files before open(), so that no row or
        // log left on disk reaches the new one.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path() + suffix);
        database = open();
    }

    // A context over the test's file, with the mobile link's marking counted.
    std::unique_ptr<AppContext> context() {
        // The context borrows the database and does not own it, so it must not outlive the
        // fixture's pointer. Tests keep it in a local variable, which is destroyed before the
        // fixture.
        auto made = std::make_unique<AppContext>();
        made->override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        made->override(generalSettingsRepositoryProvider, [this](AppContext& c) {
            // The last argument stands in for the marking of pending sales. It throws before it
            // counts, so markings holds only those that succeeded.
            return std::make_shared<GeneralSettingsRepository>(*database, c.read(generalSettingsDaoProvider), [this] {
                if (failMarking) throw std::runtime_error("sin conexión");
                ++markings;
            });
        });
        return made;
    }
    // Reads the notifier first and listens afterwards, so what it does while being made is not
    // recorded. Each call adds a listener: a second call in one test would record every change
    // twice.
    GeneralSettingsNotifier& notifier(AppContext& c) {
        auto& made = c.read(generalSettingsProvider);
        QObject::connect(&made, &NotifierBase::changed, [this, &made] {
            const auto& state = made.state();
            publications << (state.isError() ? QStringLiteral("error") : QStringLiteral("data"));
        });
        return made;
    }
    // Gives one text per row, with columns joined by "|" and an empty column written as NULL, as
    // in "3|1|1".
    QStringList stored(const QString& columns) {
        return rows(database->connection(), "SELECT " + columns + " FROM general_settings_table");
    }
    // Makes SQLite abort each UPDATE of the settings table with a message the test can look for.
    // Reading still works, and the row keeps its former values until allowWrites() drops the
    // trigger.
    void failWrites() {
        database->connection().execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON general_settings_table BEGIN SELECT RAISE(ABORT, 'disk I/O "
            "error'); "
            "END");
    }
    void allowWrites() { database->connection().execute("DROP TRIGGER refuse"); }

    std::unique_ptr<AppDatabase> database;
    int markings = 0;
    bool failMarking = false;
    QStringList publications;
};

}  // namespace

TEST_F(GeneralSettingsNotifierTest, TheDatabaseObjectAndTheNotifierAreMadeOnce) {
    auto c = context();
    EXPECT_EQ(&c->read(appDatabaseProvider), database.get());
    // Two reads must give the same object; otherwise a change made through one would not be seen
    // by those listening to the other.
    EXPECT_EQ(&c->read(generalSettingsProvider), &c->read(generalSettingsProvider));
    const auto& state = c->read(generalSettingsProvider).state();
    ASSERT_TRUE(state.isData());
    EXPECT_EQ(state.value()->currencyCode, "CRC");
}

TEST_F(GeneralSettingsNotifierTest, ClearingSettersStoreNullAndPublishTheRecordWithout) {
    auto c = context();
    auto& settings = notifier(*c);
    ASSERT_TRUE(settings.updateBusinessName(QString("Panadería Sol")).ok());
    ASSERT_TRUE(settings.updateLowStockAlertThreshold(5).ok());
    ASSERT_TRUE(settings.updateInventoryPrinterName(QString("EPSON")).ok());
    ASSERT_TRUE(settings.updateInventoryPrinterMacAddress(QString("AA:BB")).ok());
    EXPECT_EQ(stored("business_name, low_stock_alert_threshold, inventory_printer_name, inventory_printer_mac_address"),
              QStringList{"Panadería Sol|5|EPSON|AA:BB"});

    // nullopt means "clear the value", so the column must become NULL and not an empty text or a
    // zero.
    settings.updateBusinessName(std::nullopt);
    settings.updateLowStockAlertThreshold(std::nullopt);
    settings.updateInventoryPrinterName(std::nullopt);
    settings.updateInventoryPrinterMacAddress(std::nullopt);
    EXPECT_EQ(stored("business_name, low_stock_alert_threshold, inventory_printer_name, inventory_printer_mac_address"),
              QStringList{"NULL|NULL|NULL|NULL"});
    const GeneralSettingsModel& record = *settings.state().value();
    EXPECT_FALSE(record.businessName || record.lowStockAlertThreshold || record.inventoryPrinterName ||
                 record.inventoryPrinterMacAddress);
    // Four setters with a value and four that clear: one publication for each write.
    EXPECT_EQ(publications.size(), 8);
}

TEST_F(GeneralSettingsNotifierTest, EachSetterStartsFromTheStoredRowSoNoChangeIsLost) {
    auto c = context();
    auto& settings = notifier(*c);
    settings.updateKeyboardFloatingFieldsEnabled(true);
    // Written elsewhere after the record was published.
    database->connection().execute("UPDATE general_settings_table SET inventory_printer_mac_address = 'CC:DD'");

    // The notifier's own record still has no MAC address at this point. Had the setter written
    // that record back, "CC:DD" would be lost; starting from the stored row keeps it and publishes
    // it too.
    ASSERT_TRUE(settings.updateClientId("inst-7").ok());
    EXPECT_EQ(stored("client_id, inventory_printer_mac_address, keyboard_floating_fields_enabled"),
              QStringList{"inst-7|CC:DD|1"});
    EXPECT_EQ(settings.state().value()->inventoryPrinterMacAddress, QString("CC:DD"));
    EXPECT_TRUE(settings.state().value()->keyboardFloatingFieldsEnabled);

    // The closing flag alone is written; the record published is the stored one.
    database->connection().execute("UPDATE general_settings_table SET enable_shifts = 1");
    ASSERT_TRUE(settings.setClosingProcessStatus(true).ok());
    EXPECT_EQ(stored("is_closing_in_process, enable_shifts, client_id"), QStringList{"1|1|inst-7"});
    // enable_shifts was changed only through SQL, so a true value here shows that the row was read
    // again for publication.
    EXPECT_TRUE(settings.state().value()->enableShifts);
}

TEST_F(GeneralSettingsNotifierTest, AFailedWriteIsAnsweredLoggedAndTheNextSetterGoesOn) {
    QStringList log;
    auto c = context();
    // Replaces the notifier by one that logs into a list. This comes before notifier(), whose read
    // makes the object; log is declared before the context so that it outlives the notifier that
    // writes to it.
    c->override(generalSettingsProvider, [&](AppContext& ctx) {
        return std::make_shared<GeneralSettingsNotifier>(
            ctx.read(generalSettingsRepositoryProvider),
            [&](const QString& message, const QString& error) { log << message + " | " + error; });
    });
    auto& settings = notifier(*c);
    settings.updateCurrencyCode("USD");

    failWrites();
    const Result<void> failed = settings.updateBusinessEmail(QString("ventas@sol.cr"));
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains("disk I/O error")) << failed.error().toStdString();
    EXPECT_TRUE(settings.state().isError());
    // The last good record stays beside the error, so amounts keep their currency.
    ASSERT_NE(settings.state().value(), nullptr);
    EXPECT_EQ(settings.state().value()->currencyCode, "USD");
    // The refused e-mail must not appear in the record either: beside the error stands the last
    // stored state, not the attempted one.
    EXPECT_FALSE(settings.state().value()->businessEmail);
    EXPECT_EQ(formatCurrencyRead(settings, 5), "$5.00");
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().startsWith("❌ [Ajustes] No se pudo guardar la configuración general | "));
    EXPECT_TRUE(log.front().contains("disk I/O error"));

    allowWrites();
    ASSERT_TRUE(settings.updateEnableInventory(true).ok());
    EXPECT_EQ(stored("enable_inventory, business_email, currency_code"), QStringList{"1|NULL|USD"});
    // One publication for the currency, one for the refused write and one for the inventory
    // switch, which also shows that the error state is left by the next good write.
    EXPECT_EQ(publications, (QStringList{"data", "error", "data"}));
}

TEST_F(GeneralSettingsNotifierTest, PendingSalesAreMarkedOnlyWhenTheLinkIsSwitchedOnFromOff) {
    auto c = context();
    auto& settings = notifier(*c);
    // Switched off first so that the test does not depend on the default. From there the count
    // goes 0, 1 when switched on, and still 1 when switched on again.
    settings.updateCloudSyncEnabled(false);
    EXPECT_EQ(markings, 0);
    settings.updateCloudSyncEnabled(true);
    EXPECT_EQ(markings, 1);
    settings.updateCloudSyncEnabled(true);
    EXPECT_EQ(markings, 1);
    settings.updateCloudSyncEnabled(false);

    // A failed marking leaves the link off, so switching on again still marks.
    failMarking = true;
    EXPECT_FALSE(settings.updateCloudSyncEnabled(true).ok());
    EXPECT_EQ(stored("cloud_sync_enabled"), QStringList{"0"});
    failMarking = false;
    ASSERT_TRUE(settings.updateCloudSyncEnabled(true).ok());
    // The failed attempt was not counted, so the second successful marking brings the count from 1
    // to 2.
    EXPECT_EQ(markings, 2);
    EXPECT_EQ(stored("cloud_sync_enabled"), QStringList{"1"});
}

TEST_F(GeneralSettingsNotifierTest, TourAndSetupChangesKeepTheRestOfTheRecord) {
    auto c = context();
    auto& settings = notifier(*c);
    settings.updateOnboardingTour(2, 1);
    // Called without a status, this must move only the step: the status stays at the 1 given
    // before, hence "3|1|1".
    settings.updateOnboardingTour(3);
    settings.markSetupCompleted();
    EXPECT_EQ(stored("onboarding_tour_step, onboarding_tour_status, is_first_setup_completed"), QStringList{"3|1|1"});

    GeneralSettingsModel whole = *settings.state().value();
    whole.themeMode = "dark";
    ASSERT_TRUE(settings.updateSettings(whole).ok());
    EXPECT_EQ(settings.state().value()->themeMode, "dark");
    EXPECT_EQ(stored("theme_mode"), QStringList{"dark"});
}

TEST_F(GeneralSettingsNotifierTest, ScreenAmountsFollowTheCurrencyOfTheSettings) {
    auto c = context();
    QObject screen;
    int rebuilds = 0;
    // Stands for a screen: the first formatting reads the currency through this reference, and a
    // later change of currency must call the rebuild function exactly once. The false passed below
    // leaves out the symbol, and the amount may come as text or as a number.
    ProviderRef ref(*c, &screen, [&] { ++rebuilds; });
    EXPECT_EQ(formatCurrency(ref, 1234.5), "₡1,234.50");
    c->read(generalSettingsProvider).updateCurrencyCode("EUR");
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(formatCurrency(ref, QString("-5"), false), "-5.00");
    EXPECT_EQ(formatCurrency(ref, 2), "€2.00");
}

TEST_F(GeneralSettingsNotifierTest, SwitchingTheLinkOnMarksThePendingSalesOfTheDatabaseAsSent) {
    // The invoices refer to a customer, a fiscal close and a user that this test does not insert,
    // so the checks are off during the insertion. Turning them on again does not check rows
    // already stored.
    database->connection().execute("PRAGMA foreign_keys = OFF");
    database->connection().execute(
        "INSERT INTO invoices (customer_id, fiscal_close_id, user_id, date, subtotal, total, is_synced) VALUES "
        "(1, 1, 1, 1700000000, 100.0, 113.0, 0), (1, 1, 1, 1700000100, 50.0, 56.5, 0)");
    database->connection().execute("PRAGMA foreign_keys = ON");
    // Only the database is replaced here, so the marking is the real one and not the fixture's
    // counter. Both invoices start with is_synced 0 and must end with 1.
    AppContext c;  // the application's own repository
    c.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
    ASSERT_TRUE(c.read(generalSettingsProvider).updateCloudSyncEnabled(true).ok());
    EXPECT_EQ(rows(database->connection(), "SELECT is_synced FROM invoices"), (QStringList{"1", "1"}));
}
