#include "infrastructure/database/daos/closing_settings_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/single_row_table.h"

namespace {
ClosingPreviewModel toModel(const ClosingSettingsTableData& row) {
    ClosingPreviewModel model;
    model.autoPrint = row.autoPrint;
    model.paperSize = row.paperSize;
    model.printerName = row.printerName;
    model.printerMacAddress = row.printerMacAddress;
    model.businessName = row.businessName;
    model.address = row.address;
    model.phone = row.phone;
    model.showClosingNumber = row.showClosingNumber;
    model.showOpenCloseTime = row.showOpenCloseTime;
    model.showUsers = row.showUsers;
    model.showTotalSales = row.showTotalSales;
    model.showTotalReported = row.showTotalReported;
    model.showOpeningAmount = row.showOpeningAmount;
    model.showWithdrawals = row.showWithdrawals;
    model.showAdditions = row.showAdditions;
    model.showDifference = row.showDifference;
    model.showMovementsDetail = row.showMovementsDetail;
    model.showPaymentMethodsDetail = row.showPaymentMethodsDetail;
    model.showObservations = row.showObservations;
    model.emailClosureReportEnabled = row.emailClosureReportEnabled;
    return model;
}
}  // namespace

ClosingPreviewModel ClosingSettingsDao::getSettings() {
    const ClosingSettingsTableTable table(&_db.connection());
    return readOnlyRowOrCreate(table, ClosingPreviewModel{}, toModel,
                               [this](const ClosingPreviewModel& model) { saveSettings(model); });
}

void ClosingSettingsDao::saveSettings(const ClosingPreviewModel& model) {
    ClosingSettingsTableCompanion values;
    values.autoPrint = model.autoPrint;
    values.paperSize = model.paperSize;
    values.printerName = model.printerName;
    values.printerMacAddress = model.printerMacAddress;
    values.businessName = model.businessName;
    values.address = model.address;
    values.phone = model.phone;
    values.showClosingNumber = model.showClosingNumber;
    values.showOpenCloseTime = model.showOpenCloseTime;
    values.showUsers = model.showUsers;
    values.showTotalSales = model.showTotalSales;
    values.showTotalReported = model.showTotalReported;
    values.showOpeningAmount = model.showOpeningAmount;
    values.showWithdrawals = model.showWithdrawals;
    values.showAdditions = model.showAdditions;
    values.showDifference = model.showDifference;
    values.showMovementsDetail = model.showMovementsDetail;
    values.showPaymentMethodsDetail = model.showPaymentMethodsDetail;
    values.showObservations = model.showObservations;
    values.emailClosureReportEnabled = model.emailClosureReportEnabled;
    writeOnlyRow(ClosingSettingsTableTable(&_db.connection()), values);
}
