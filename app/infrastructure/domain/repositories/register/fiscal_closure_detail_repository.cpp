/*
 * Translates between the closure detail models used by the domain and the rows of the data access.
 * Writing copies each model into an insert row and hands over the whole batch at once; both reads
 * share one row-to-model conversion.
 */
#include "infrastructure/domain/repositories/register/fiscal_closure_detail_repository.h"

#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"

void FiscalClosureDetailRepository::insertMultiple(const std::vector<FiscalClosureDetailModel>& details) {
    std::vector<FiscalClosureDetailsCompanion> rows;
    rows.reserve(details.size());
    for (const FiscalClosureDetailModel& detail : details) {
        // The closure id and the method name are required by the insert; the other columns are set
        // one by one. The model's own id is not carried over.
        FiscalClosureDetailsCompanion row =
            FiscalClosureDetailsCompanion::insert(detail.closureId, detail.paymentMethod);
        row.expectedAmount = detail.expectedAmount;
        row.countedAmount = detail.countedAmount;
        row.difference = detail.difference;
        row.note = detail.note;
        // A default-constructed QDateTime is invalid, so a model without a date leaves this column
        // unset instead of writing an unusable value.
        if (detail.createdAt.isValid()) row.createdAt = detail.createdAt;
        rows.push_back(std::move(row));
    }
    _dao.insertMultipleDetails(rows);
}

namespace {

std::vector<FiscalClosureDetailModel> modelsOf(const std::vector<FiscalClosureDetail>& rows) {
    std::vector<FiscalClosureDetailModel> details;
    details.reserve(rows.size());
    // The braces fill the model by position, so this list has to follow the order of its fields.
    for (const FiscalClosureDetail& row : rows)
        details.push_back({row.id, row.closureId, row.paymentMethod, row.expectedAmount, row.countedAmount,
                           row.difference, row.note, row.createdAt});
    return details;
}

}  // namespace

std::vector<FiscalClosureDetailModel> FiscalClosureDetailRepository::getByClosureId(qint64 closureId) {
    return modelsOf(_dao.getDetailsByClosureId(closureId));
}

std::vector<FiscalClosureDetailModel> FiscalClosureDetailRepository::getByClosureIds(
    const std::vector<qint64>& closureIds) {
    return modelsOf(_dao.getDetailsByClosureIds(closureIds));
}
