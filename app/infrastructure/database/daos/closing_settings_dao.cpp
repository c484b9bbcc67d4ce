/*
 * Moves the closing report settings between their model and the single closing_settings_table row.
 * One field list drives both directions, so what is loaded and what is saved cannot drift apart.
 * Reading an empty table stores a default model through saveSettings first.
 */
#include "infrastructure/database/daos/closing_settings_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/single_row_table.h"

namespace {
// The fields that model and row share under the same name.
#define CLOSING_SETTINGS_FIELDS(X) \
    X(autoPrint)                   \
    X(paperSize)                   \
    X(printerName)                 \
    X(printerMacAddress)           \
    X(businessName)                \
    X(address)                     \
    X(phone)                       \
    X(showClosingNumber)           \
    X(showOpenCloseTime)           \
    X(showUsers)                   \
    X(showTotalSales)              \
    X(showTotalReported)           \
    X(showOpeningAmount)           \
    X(showWithdrawals)             \
    X(showAdditions)               \
    X(showDifference)              \
    X(showMovementsDetail)         \
    X(showPaymentMethodsDetail)    \
    X(showObservations)            \
    X(emailClosureReportEnabled)

ClosingPreviewModel toModel(const ClosingSettingsTableData& row) {
    ClosingPreviewModel model;
// Each listed name becomes one assignment from row to model, and saveSettings expands the same
// list the other way. A new setting needs its name in the list and a member of that name in the
// model, the row and the companion.
#define X(field) model.field = row.field;
    CLOSING_SETTINGS_FIELDS(X)
#undef X
    return model;
}
}  // namespace

ClosingPreviewModel ClosingSettingsDao::getSettings() {
    const ClosingSettingsTable& table = database().closingSettingsTable();
    // The lambda is the path for an empty table: it receives the default model and saves it.
    return readOnlyRowOrCreate(table, ClosingPreviewModel{}, toModel,
                               [this](const ClosingPreviewModel& model) { saveSettings(model); });
}

void ClosingSettingsDao::saveSettings(const ClosingPreviewModel& model) {
    ClosingSettingsTableCompanion values;
#define X(field) values.field = model.field;
    CLOSING_SETTINGS_FIELDS(X)
#undef X
    writeOnlyRow(database().closingSettingsTable(), values);
}
