/*
 * Moves the invoice printing options between their model and the billing_settings row that
 * BillingPreviewDao also writes. Loading an empty table goes through saveSettingsModel, so the
 * defaults are stored with an update time like any later save.
 */
#include "infrastructure/database/daos/billing_settings_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/single_row_table.h"

namespace {
// The fields that model and row share under the same name.
#define INVOICE_PRINTING_FIELDS(X) \
    X(autoPrint)                   \
    X(showQuantityDialog)          \
    X(enableCreditSales)           \
    X(paperSize)                   \
    X(printerName)                 \
    X(printerMacAddress)           \
    X(templateJson)

BillingSettingsModel toSettingsModel(const BillingSetting& row) {
    BillingSettingsModel model;
// Expands to one assignment per listed field; the list needs the same member name in the model,
// the row and the companion.
#define X(field) model.field = row.field;
    INVOICE_PRINTING_FIELDS(X)
#undef X
    return model;
}
}  // namespace

BillingSettingsModel BillingSettingsDao::getSettingsModel() {
    const BillingSettingsTable& table = database().billingSettings();
    return readOnlyRowOrCreate(table, BillingSettingsModel{}, toSettingsModel,
                               [this](const BillingSettingsModel& model) { saveSettingsModel(model); });
}

void BillingSettingsDao::saveSettingsModel(const BillingSettingsModel& model) {
    BillingSettingsCompanion values;
#define X(field) values.field = model.field;
    INVOICE_PRINTING_FIELDS(X)
#undef X
    values.updatedAt = Clock::system().now();
    // Only the listed fields and the time are set in the companion, which keeps the design columns
    // out of this write.
    writeOnlyRow(database().billingSettings(), values);
}
