/*
 * Checks that the closing settings are kept in one row: the first read stores the model's defaults
 * in it, and a save replaces its values.
 */
#include "infrastructure/database/daos/closing_settings_dao.h"

#include "dao_test_database.h"

namespace {
class ClosingSettingsDaoTest : public DaoTestDatabase {
protected:
    ClosingSettingsDao dao{db()};
};
}  // namespace

TEST_F(ClosingSettingsDaoTest, FirstReadStoresTheDefaultsNotTheColumnDefaults) {
    // Reading has the side effect of writing the row, which is why the raw table can be read at
    // index 0 below.
    const ClosingPreviewModel model = dao.getSettings();
    EXPECT_EQ(model, ClosingPreviewModel{});
    EXPECT_EQ(model.printerName, QStringLiteral("Ninguna"));
    EXPECT_FALSE(model.emailClosureReportEnabled);
    const ClosingSettingsTableData row = db().closingSettingsTable().select().at(0);
    EXPECT_EQ(row.businessName, QString());  // not the column default "Tolvano POS"
    EXPECT_TRUE(row.showObservations);
    EXPECT_FALSE(row.printerMacAddress.has_value());
}

TEST_F(ClosingSettingsDaoTest, SaveWritesEveryColumnOfTheOneRow) {
    // Creates the row first, so the save has to update it and not add a second one.
    dao.getSettings();
    ClosingPreviewModel model;
    model.autoPrint = true;
    model.paperSize = QStringLiteral("A4");
    model.printerName = QStringLiteral("Oficina");
    model.printerMacAddress = QString();
    model.businessName = QStringLiteral("Panadería La Espiga");
    model.phone = QStringLiteral("2222-3333");
    model.showWithdrawals = false;
    model.showObservations = false;
    model.emailClosureReportEnabled = true;
    dao.saveSettings(model);
    EXPECT_EQ(dao.getSettings(), model);
    EXPECT_EQ(rowCount("closing_settings_table"), 1);
}
