/*
 * Publishes closure result rows, either read from the repository or handed over by a caller that
 * has just stored them.
 */
#include "presentation/providers/register/fiscal_closure_detail_notifier.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_detail_repository.h"

void FiscalClosureDetailNotifier::insertMultiple(const std::vector<FiscalClosureDetailModel>& details) {
    // A throw here skips the publish, so rows that failed to store are not shown.
    _repository.insertMultiple(details);
    showStored(details);
}

void FiscalClosureDetailNotifier::showStored(const std::vector<FiscalClosureDetailModel>& details) {
    publish(state().copyWith(details));
}

void FiscalClosureDetailNotifier::loadDetails(qint64 closureId) { loadDetailsForClosures({closureId}); }

void FiscalClosureDetailNotifier::loadDetailsForClosures(const std::vector<qint64>& closureIds) {
    if (closureIds.empty()) return;
    // Passing no rows keeps the old ones in view while loading; the call also clears an earlier
    // error.
    publish(state().copyWith(std::nullopt, true));
    try {
        publish(state().copyWith(_repository.getByClosureIds(closureIds), false));
    } catch (const std::exception& error) {
        publish(state().copyWith(std::nullopt, false, exceptionMessage(error)));
    }
}
