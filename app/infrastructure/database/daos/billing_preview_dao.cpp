/*
 * Moves the receipt design between its model and the billing_settings row. Loading converts the
 * only row, or on an empty table stores a default model through savePreview. BillingSettingsDao
 * writes the same row, and autoPrint, paperSize and printerName are in both field lists, so for
 * those three the last save of either one holds.
 */
#include "infrastructure/database/daos/billing_preview_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/single_row_table.h"

namespace {
// The fields that model and row share under the same name.
#define RECEIPT_DESIGN_FIELDS(X) \
    X(autoPrint)                 \
    X(paperSize)                 \
    X(printerName)               \
    X(businessName)              \
    X(alignment)                 \
    X(showColumnHeaders)         \
    X(showQuantity)              \
    X(showUnitPrice)             \
    X(showSubtotal)              \
    X(showIva)                   \
    X(showDiscount)              \
    X(footerMessage)

BillingPreviewModel toPreviewModel(const BillingSetting& row) {
    BillingPreviewModel model;
// X is defined anew for each direction, so a field added to the list is both loaded and saved.
// Phone and address stay outside it because the row may hold no value for them.
#define X(field) model.field = row.field;
    RECEIPT_DESIGN_FIELDS(X)
#undef X
    // Stored NULL phone and address print as nothing.
    model.phone = row.phone.value_or(QString());
    model.address = row.address.value_or(QString());
    return model;
}
}  // namespace

BillingPreviewModel BillingPreviewDao::getPreview() {
    const BillingSettingsTable& table = database().billingSettings();
    return readOnlyRowOrCreate(table, BillingPreviewModel{}, toPreviewModel,
                               [this](const BillingPreviewModel& model) { savePreview(model); });
}

void BillingPreviewDao::savePreview(const BillingPreviewModel& model) {
    BillingSettingsCompanion values;
#define X(field) values.field = model.field;
    RECEIPT_DESIGN_FIELDS(X)
#undef X
    values.phone = model.phone;
    values.address = model.address;
    // Every save renews the time, including the first one that stores the defaults.
    values.updatedAt = Clock::system().now();
    writeOnlyRow(database().billingSettings(), values);
}
