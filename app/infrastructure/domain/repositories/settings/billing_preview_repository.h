#pragma once
// The receipt design. It shares its row with the invoice-printing settings,
// and both records carry the automatic-printing flag, the paper and the
// printer; those belong to the printing settings, so a design save keeps
// them as stored instead of writing back an older choice.

#include "domain/models/billing_preview_model.h"

class AppDatabase;
class BillingPreviewDao;

class BillingPreviewRepository {
public:
    BillingPreviewRepository(AppDatabase& database, BillingPreviewDao& dao) : _database(database), _dao(dao) {}

    // The stored design; a fresh database stores and answers the defaults.
    BillingPreviewModel load();
    // Writes the design columns; automatic printing, paper and printer stay
    // as stored.
    void save(const BillingPreviewModel& design);

private:
    AppDatabase& _database;
    BillingPreviewDao& _dao;
};
