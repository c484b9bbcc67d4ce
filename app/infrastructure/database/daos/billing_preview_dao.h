#pragma once
// Reads and writes the receipt design part of the billing_settings row.

#include "domain/models/billing_preview_model.h"
#include "infrastructure/database/daos/dao_base.h"

class BillingPreviewDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The stored design; on an empty table the defaults are stored first.
    BillingPreviewModel getPreview();
    // Writes the design columns and the three printing columns it shares
    // with the invoice settings; the rest stays as stored.
    void savePreview(const BillingPreviewModel& model);
};
