/*
 * Two DAOs share one billing row: one reads and writes the invoice settings, the other the design.
 * These tests call them in either order and check that whichever reads first creates the row, that
 * later reads find it, and that a save leaves the other's own columns alone. Printer name, paper
 * size and automatic printing are visible to both.
 */
#include "infrastructure/database/daos/billing_settings_dao.h"
#include "infrastructure/database/daos/billing_preview_dao.h"

#include "dao_test_database.h"

#include <QSignalSpy>

namespace {
class BillingSettingsDaoTest : public DaoTestDatabase {
protected:
    // Reads the raw row past both DAOs; at(0) needs one of them to have created it.
    BillingSetting storedRow() { return db().billingSettings().select().at(0); }
    BillingSettingsDao settings{db()};
    BillingPreviewDao preview{db()};
};
}  // namespace

TEST_F(BillingSettingsDaoTest, FirstInvoiceSettingsReadStoresNoPrinterAndColumnDefaults) {
    const BillingSettingsModel model = settings.getSettingsModel();
    EXPECT_EQ(model, BillingSettingsModel{});
    EXPECT_EQ(model.printerName, QStringLiteral("Ninguna"));
    EXPECT_EQ(model.paperSize, QStringLiteral("80mm"));
    EXPECT_TRUE(model.showQuantityDialog);
    EXPECT_FALSE(model.enableCreditSales);
    EXPECT_EQ(rowCount("billing_settings"), 1);

    // The design columns of that row are the column defaults; NULL phone and
    // address read as empty texts.
    EXPECT_FALSE(storedRow().phone.has_value());
    EXPECT_EQ(preview.getPreview(), BillingPreviewModel{});
    EXPECT_EQ(rowCount("billing_settings"), 1);
}

TEST_F(BillingSettingsDaoTest, FirstDesignReadStoresNoPrinterForTheInvoiceSettingsToo) {
    EXPECT_EQ(preview.getPreview(), BillingPreviewModel{});
    EXPECT_EQ(settings.getSettingsModel(), BillingSettingsModel{});
    EXPECT_EQ(storedRow().printerName, QStringLiteral("Ninguna"));
}

TEST_F(BillingSettingsDaoTest, EachSaveWritesOnlyItsOwnColumns) {
    BillingSettingsModel printing;
    printing.autoPrint = true;
    printing.printerName = QStringLiteral("Caja");
    printing.printerMacAddress = QStringLiteral("AA:BB:CC");
    printing.templateJson = QStringLiteral("{\"v\":2}");
    // These two switches are set against their defaults, so a design save that reset them would
    // show.
    printing.showQuantityDialog = false;
    printing.enableCreditSales = true;
    settings.saveSettingsModel(printing);

    BillingPreviewModel design = preview.getPreview();
    // Printer columns are shared, so the printing save is visible through the design model.
    EXPECT_TRUE(design.autoPrint);
    EXPECT_EQ(design.printerName, QStringLiteral("Caja"));
    design = design.copyWith({.address = QStringLiteral("San José"),
                              .businessName = QStringLiteral("Panadería"),
                              .showColumnHeaders = true});
    preview.savePreview(design);

    // The design save left the invoice-only columns as stored...
    EXPECT_EQ(settings.getSettingsModel(), printing);
    // ...and a later printing save leaves the design as stored.
    settings.saveSettingsModel(printing.copyWith({.paperSize = QStringLiteral("58mm")}));
    // Paper size is a shared column, so it is the one design value that the printing save changes.
    BillingPreviewModel expected = design;
    expected.paperSize = QStringLiteral("58mm");
    EXPECT_EQ(preview.getPreview(), expected);
    EXPECT_EQ(rowCount("billing_settings"), 1);
}

TEST_F(BillingSettingsDaoTest, OlderNoneStaysReadable) {
    BillingSettingsModel old;
    old.printerName = QStringLiteral("None");
    settings.saveSettingsModel(old);
    // Both DAOs hand the old word on in a form that isNoPrinter() still accepts.
    EXPECT_TRUE(isNoPrinter(settings.getSettingsModel().printerName));
    EXPECT_TRUE(isNoPrinter(preview.getPreview().printerName));
}

TEST_F(BillingSettingsDaoTest, FirstReadReportsOneChangeLaterReadsNone) {
    QSignalSpy changes(&connection().bus(), &TableChangeBus::tablesChanged);
    settings.getSettingsModel();
    // The one change is the insert of the missing row; a read that finds the row must write
    // nothing, or listeners on the bus would be notified by mere reads.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<TableSet>(), TableSet{QStringLiteral("billing_settings")});
    settings.getSettingsModel();
    preview.getPreview();
    EXPECT_EQ(changes.count(), 1);
}
