/*
 * Gathers the closing writes of the register repositories in one transaction. The result rows and
 * the observation go in first, then open shifts end if asked, and the closure itself is updated
 * last.
 */
#include "infrastructure/domain/repositories/register/fiscal_closure_close.h"

#include "domain/enums/closure_status.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_detail_repository.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_repository.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"

bool FiscalClosureClose::close(const FiscalClosureCloseWrite& write) {
    return _database.connection().transaction([&] {
        const std::optional<FiscalClosureModel> current = _closures.getById(write.closureId);
        // Read inside the transaction, so the check and the writes act on the same state.
        // Returning here skips every write below.
        if (current && current->status == ClosureStatus::closed) return false;
        _details.insertMultiple(write.rows);
        _closures.updateObservations(write.closureId, write.observation);
        if (write.endOpenShifts) _shifts.endOpenShifts(write.closureId, write.closingTime);
        _closures.updateClosure(write.closureId, write.balanceStatus, write.closingTime);
        return true;
    });
}
