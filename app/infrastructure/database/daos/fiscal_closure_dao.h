#pragma once
// The fiscal closures: find the open one, list, read one, open, close.

#include "domain/models/fiscal_closure_model.h"
#include "infrastructure/database/daos/dao_base.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class FiscalClosureDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The open closure with the lowest id, or none.
    std::optional<FiscalClosureModel> getOpenClosure();
    // Every closure, in storage order.
    std::vector<FiscalClosureModel> getAllClosures();
    // The `newest` closures by id and every one closed after `closedAfter`,
    // newest first: what the register shows, read through indexes so that it
    // costs the same however long the history is.
    std::vector<FiscalClosureModel> getRecentClosures(const QDateTime& closedAfter, int newest);
    // The highest id of a closed closure, or none.
    std::optional<qint64> lastClosedId();
    std::optional<FiscalClosureModel> getById(qint64 id);

    // The id of the open closure: the one already open, else a new one.
    // Throws when the insert fails and no open closure can be read after it.
    qint64 openClosure(double openingAmount);
    // Marks the closure closed at `endDateTime`; the balance status is
    // written only when given. An unknown id writes nothing.
    void updateClosure(qint64 id, const QDateTime& endDateTime,
                       const std::optional<QString>& balanceStatus = std::nullopt);
    // Writes only observations; an empty text stores none.
    void updateObservations(qint64 id, const std::optional<QString>& observations);
    // Writes only total_cash.
    void updateTotalCash(qint64 id, double totalCash);
};
