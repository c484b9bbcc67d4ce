/*
 * Checks how the single row of general settings is created, read, changed and written back, and
 * how its in-memory record is copied with changes. The database tests compare the stored row as
 * text with the record the DAO builds from it, so a slip in either direction shows. A row must
 * exist before the settings can be read, and ensureInitialized() is what supplies it. Changes
 * normally go from getSettings() through copyWith() to updateSettings(), which writes the record
 * back; the closing flag has its own narrower write. The last test needs no database.
 */
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

using GeneralSettingsDaoTest = DatabaseFixture;

TEST_F(GeneralSettingsDaoTest, ANewRowHoldsTheDefaults) {
    auto database = open();
    GeneralSettingsDao& dao = database->generalSettingsDao();
    SqliteConnection& db = database->connection();
    // Empties the table first, so that the row examined below is the one ensureInitialized()
    // writes.
    db.execute("DELETE FROM general_settings_table");
    EXPECT_THROW(dao.getSettings(), std::runtime_error);

    dao.ensureInitialized();
    // The second call must find the row and leave it alone, so the count stays at 1.
    dao.ensureInitialized();
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM general_settings_table"), 1);
    // The row as stored, columns joined by bars and nulls spelled out. A new column or another
    // default changes this text, even where the record below does not show it.
    EXPECT_EQ(rows(db, "SELECT * FROM general_settings_table"),
              QStringList({"1|0|NULL|NULL|0|0|0|0|0|0|0|0|0|0|0|0|0|NULL|0|NULL|NULL|A4|NULL|0|NULL|CRC|light|"
                           "purpura_clasico|0"}));

    // The same row through the DAO: a stored 0 becomes false and NULL becomes an optional without
    // a value.
    const GeneralSettingsModel settings = dao.getSettings();
    EXPECT_EQ(settings.id, 1);
    EXPECT_FALSE(settings.isFirstSetupCompleted);
    EXPECT_FALSE(settings.keyboardFloatingFieldsEnabled);
    EXPECT_FALSE(settings.businessName.has_value());
    EXPECT_FALSE(settings.lowStockAlertThreshold.has_value());
    EXPECT_EQ(settings.inventoryPaperSize, "A4");
    EXPECT_EQ(settings.currencyCode, "CRC");
    EXPECT_EQ(settings.themeMode, "light");
    EXPECT_EQ(settings.themeStyleId, "purpura_clasico");
}

TEST_F(GeneralSettingsDaoTest, FlagsAreOnOnlyForOneAndTheRecordIsWrittenWhole) {
    auto database = open();
    GeneralSettingsDao& dao = database->generalSettingsDao();
    SqliteConnection& db = database->connection();
    // The 2 is there to show that a flag is compared with 1 and not merely with zero.
    db.execute(
        "UPDATE general_settings_table SET hide_cash_in_closing = 2, enable_shifts = 1, is_closing_in_process = 1");

    GeneralSettingsModel settings = dao.getSettings();
    EXPECT_FALSE(settings.hideCashInClosing);
    EXPECT_TRUE(settings.enableShifts);
    // Designated initializers have to follow the order in which the fields are declared, so a new
    // one goes in its place and not at the end.
    settings = settings.copyWith({.businessName = QStringLiteral("Panadería Sol"),
                                  .isClosingInProcess = false,
                                  .lowStockAlertThreshold = 5,
                                  .themeMode = QStringLiteral("dark")});
    dao.updateSettings(settings);
    // The stored 2 has become 0: it was read as false, and the write replaces even columns the
    // caller did not change.
    EXPECT_EQ(rows(db,
                   "SELECT hide_cash_in_closing, enable_shifts, is_closing_in_process, business_name, "
                   "low_stock_alert_threshold, theme_mode FROM general_settings_table"),
              QStringList({"0|1|0|Panadería Sol|5|dark"}));

    // Only the one column: a value another writer stored meanwhile stays.
    db.execute("UPDATE general_settings_table SET business_name = 'Otro'");
    // settings still holds the older business name, so writing that whole record here would undo
    // the other writer's change.
    dao.setClosingProcessStatus(true);
    EXPECT_EQ(rows(db, "SELECT is_closing_in_process, business_name, theme_mode FROM general_settings_table"),
              QStringList({"1|Otro|dark"}));
}

TEST(GeneralSettingsModel, CopyWith) {
    GeneralSettingsModel settings;
    settings.businessName = QStringLiteral("Sol");
    settings.inventoryPrinterName = QStringLiteral("EPSON");
    settings.lowStockAlertThreshold = 3;

    // A clear flag wins over a value given for the same field. The flags exist because leaving a
    // field out already means keeping it.
    const auto cleared = settings.copyWith({.clearInventoryPrinterName = true,
                                            .clearLowStockAlertThreshold = true,
                                            .inventoryPrinterName = QStringLiteral("HP")});
    EXPECT_FALSE(cleared.inventoryPrinterName.has_value());
    EXPECT_FALSE(cleared.lowStockAlertThreshold.has_value());
    EXPECT_EQ(cleared.businessName, QStringLiteral("Sol"));  // not given: kept
    EXPECT_EQ(settings.copyWith({.businessName = QString()}).businessName, QString());
    // Changing the printer's address does not touch its name; the two fields are copied
    // separately.
    EXPECT_EQ(settings.copyWith({.inventoryPrinterMacAddress = QStringLiteral("AA")}).inventoryPrinterName,
              QStringLiteral("EPSON"));
}
