/*
 * Loads and saves the receipt design; a save first reads the stored record and merges its printing
 * fields into the new one.
 */
#include "infrastructure/domain/repositories/settings/billing_preview_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/billing_preview_dao.h"

BillingPreviewModel BillingPreviewRepository::load() { return _dao.getPreview(); }

void BillingPreviewRepository::save(const BillingPreviewModel& design) {
    // One transaction, so a printer chosen in between cannot be overwritten.
    _database.connection().transaction([&] {
        const BillingPreviewModel stored = _dao.getPreview();
        BillingPreviewModel written = design;
        // The caller's values for these three are ignored: autoPrint true over a stored false is
        // written as false.
        written.autoPrint = stored.autoPrint;
        written.paperSize = stored.paperSize;
        written.printerName = stored.printerName;
        _dao.savePreview(written);
    });
}
