#pragma once
// Reads and writes the receipt design part of the billing_settings row.

#include "domain/models/billing_preview_model.h"

class AppDatabase;

class BillingPreviewDao {
public:
    explicit BillingPreviewDao(AppDatabase& db) : _db(db) {}

    // The stored design; on an empty table the defaults are stored first.
    BillingPreviewModel getPreview();
    // Writes the design columns and the three printing columns it shares
    // with the invoice settings; the rest stays as stored.
    void savePreview(const BillingPreviewModel& model);

private:
    AppDatabase& _db;
};
