#include "infrastructure/database/daos/billing_preview_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/single_row_table.h"

namespace {
BillingPreviewModel toModel(const BillingSetting& row) {
    BillingPreviewModel model;
    model.autoPrint = row.autoPrint;
    model.paperSize = row.paperSize;
    model.printerName = row.printerName;
    model.businessName = row.businessName;
    model.phone = row.phone.value_or(QString());
    model.address = row.address.value_or(QString());
    model.alignment = row.alignment;
    model.showColumnHeaders = row.showColumnHeaders;
    model.showQuantity = row.showQuantity;
    model.showUnitPrice = row.showUnitPrice;
    model.showSubtotal = row.showSubtotal;
    model.showIva = row.showIva;
    model.showDiscount = row.showDiscount;
    model.footerMessage = row.footerMessage;
    return model;
}
}  // namespace

BillingPreviewModel BillingPreviewDao::getPreview() {
    const BillingSettingsTable table(&_db.connection());
    return readOnlyRowOrCreate(table, BillingPreviewModel{}, toModel,
                               [this](const BillingPreviewModel& model) { savePreview(model); });
}

void BillingPreviewDao::savePreview(const BillingPreviewModel& model) {
    BillingSettingsCompanion values;
    values.autoPrint = model.autoPrint;
    values.paperSize = model.paperSize;
    values.printerName = model.printerName;
    values.businessName = model.businessName;
    values.phone = model.phone;
    values.address = model.address;
    values.alignment = model.alignment;
    values.showColumnHeaders = model.showColumnHeaders;
    values.showQuantity = model.showQuantity;
    values.showUnitPrice = model.showUnitPrice;
    values.showSubtotal = model.showSubtotal;
    values.showIva = model.showIva;
    values.showDiscount = model.showDiscount;
    values.footerMessage = model.footerMessage;
    values.updatedAt = Clock::system().now();
    writeOnlyRow(BillingSettingsTable(&_db.connection()), values);
}
