/*
 * Forwards the reads and writes of fiscal closures to one data access object, with no checks,
 * state or transaction of its own. A caller whose writes must stand or fall together wraps the
 * calls in a transaction itself, as FiscalClosureClose does.
 */
#include "infrastructure/domain/repositories/register/fiscal_closure_repository.h"

#include "infrastructure/database/daos/fiscal_closure_dao.h"

std::optional<FiscalClosureModel> FiscalClosureRepository::getOpenClosure() { return _dao.getOpenClosure(); }

std::vector<FiscalClosureModel> FiscalClosureRepository::getAllClosures() { return _dao.getAllClosures(); }
std::vector<FiscalClosureModel> FiscalClosureRepository::getRecentClosures(const QDateTime& closedAfter, int newest) {
    return _dao.getRecentClosures(closedAfter, newest);
}
std::optional<qint64> FiscalClosureRepository::lastClosedId() { return _dao.lastClosedId(); }

qint64 FiscalClosureRepository::openClosure(double openingAmount) { return _dao.openClosure(openingAmount); }

// The last two arguments change places on the way: the data access takes the end time before the
// balance status.
void FiscalClosureRepository::updateClosure(qint64 id, const std::optional<QString>& balanceStatus,
                                            const QDateTime& endDateTime) {
    _dao.updateClosure(id, endDateTime, balanceStatus);
}

std::optional<FiscalClosureModel> FiscalClosureRepository::getById(qint64 id) { return _dao.getById(id); }

void FiscalClosureRepository::updateObservations(qint64 id, const std::optional<QString>& observations) {
    _dao.updateObservations(id, observations);
}

void FiscalClosureRepository::updateTotalCash(qint64 id, double totalCash) { _dao.updateTotalCash(id, totalCash); }
