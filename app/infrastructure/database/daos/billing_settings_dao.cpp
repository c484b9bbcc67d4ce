#include "infrastructure/database/daos/billing_settings_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/single_row_table.h"

namespace {
BillingSettingsModel toModel(const BillingSetting& row) {
    BillingSettingsModel model;
    model.autoPrint = row.autoPrint;
    model.paperSize = row.paperSize;
    model.printerName = row.printerName;
    model.printerMacAddress = row.printerMacAddress;
    model.templateJson = row.templateJson;
    model.showQuantityDialog = row.showQuantityDialog;
    model.enableCreditSales = row.enableCreditSales;
    return model;
}
}  // namespace

BillingSettingsModel BillingSettingsDao::getSettingsModel() {
    const BillingSettingsTable table(&_db.connection());
    return readOnlyRowOrCreate(table, BillingSettingsModel{}, toModel,
                               [this](const BillingSettingsModel& model) { saveSettingsModel(model); });
}

void BillingSettingsDao::saveSettingsModel(const BillingSettingsModel& model) {
    BillingSettingsCompanion values;
    values.autoPrint = model.autoPrint;
    values.showQuantityDialog = model.showQuantityDialog;
    values.enableCreditSales = model.enableCreditSales;
    values.paperSize = model.paperSize;
    values.printerName = model.printerName;
    values.printerMacAddress = model.printerMacAddress;
    values.templateJson = model.templateJson;
    values.updatedAt = Clock::system().now();
    writeOnlyRow(BillingSettingsTable(&_db.connection()), values);
}
