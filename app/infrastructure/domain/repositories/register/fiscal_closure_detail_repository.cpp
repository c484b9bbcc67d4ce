#include "infrastructure/domain/repositories/register/fiscal_closure_detail_repository.h"

#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"

void FiscalClosureDetailRepository::insertMultiple(const std::vector<FiscalClosureDetailModel>& details) {
    std::vector<FiscalClosureDetailsCompanion> rows;
    rows.reserve(details.size());
    for (const FiscalClosureDetailModel& detail : details) {
        FiscalClosureDetailsCompanion row =
            FiscalClosureDetailsCompanion::insert(detail.closureId, detail.paymentMethod);
        row.expectedAmount = detail.expectedAmount;
        row.countedAmount = detail.countedAmount;
        row.difference = detail.difference;
        row.note = detail.note;
        if (detail.createdAt.isValid()) row.createdAt = detail.createdAt;
        rows.push_back(std::move(row));
    }
    _dao.insertMultipleDetails(rows);
}

std::vector<FiscalClosureDetailModel> FiscalClosureDetailRepository::getByClosureId(qint64 closureId) {
    std::vector<FiscalClosureDetailModel> details;
    for (const FiscalClosureDetail& row : _dao.getDetailsByClosureId(closureId))
        details.push_back({row.id, row.closureId, row.paymentMethod, row.expectedAmount, row.countedAmount,
                           row.difference, row.note, row.createdAt});
    return details;
}
