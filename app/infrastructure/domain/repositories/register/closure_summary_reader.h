#pragma once
// The open closure's sales and expected amounts per payment method, from its
// sale payments and its cash movements as stored.

#include "domain/models/closure_summary.h"

class AppDatabase;

class ClosureSummaryReader {
public:
    explicit ClosureSummaryReader(AppDatabase& database) : _database(database) {}

    // Sums are rounded to cents; the empty summary without a closure.
    ClosureSummary read(const std::optional<FiscalClosureModel>& openClosure);

private:
    AppDatabase& _database;
};
