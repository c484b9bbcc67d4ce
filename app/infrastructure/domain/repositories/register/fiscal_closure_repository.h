#pragma once
// The fiscal closures as the register state uses them; each call goes
// straight to the data access.

#include "domain/models/fiscal_closure_model.h"

#include <QDateTime>
#include <optional>
#include <vector>

class FiscalClosureDao;

class FiscalClosureRepository {
public:
    explicit FiscalClosureRepository(FiscalClosureDao& dao) : _dao(dao) {}

    std::optional<FiscalClosureModel> getOpenClosure();
    std::vector<FiscalClosureModel> getAllClosures();
    // The `newest` closures and every one closed after `closedAfter`, newest first.
    std::vector<FiscalClosureModel> getRecentClosures(const QDateTime& closedAfter, int newest);
    std::optional<qint64> lastClosedId();
    // The id of the open closure, inserting one when none is open.
    qint64 openClosure(double openingAmount);
    void updateClosure(qint64 id, const std::optional<QString>& balanceStatus, const QDateTime& endDateTime);
    std::optional<FiscalClosureModel> getById(qint64 id);
    void updateTotalCash(qint64 id, double totalCash);
    void updateObservations(qint64 id, const std::optional<QString>& observations);

private:
    FiscalClosureDao& _dao;
};
