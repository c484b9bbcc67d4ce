#pragma once
// Closes a fiscal closure in one write: its result rows, its observation,
// the end of the shift left open when shifts are off, and the closed status.
// A second run (another screen, a retry) finds the closure closed and stores
// nothing more.

#include "domain/models/fiscal_closure_detail_model.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class AppDatabase;
class FiscalClosureDetailRepository;
class FiscalClosureRepository;
class WorkShiftRepository;

struct FiscalClosureCloseWrite {
    qint64 closureId = 0;
    std::vector<FiscalClosureDetailModel> rows;
    std::optional<QString> observation;
    // Without shifts nobody counts the shift opened with the register.
    bool endOpenShifts = false;
    QDateTime closingTime;
    std::optional<QString> balanceStatus;
};

class FiscalClosureClose {
public:
    FiscalClosureClose(AppDatabase& database, FiscalClosureRepository& closures, FiscalClosureDetailRepository& details,
                       WorkShiftRepository& shifts)
        : _database(database), _closures(closures), _details(details), _shifts(shifts) {}

    // False when the closure was closed already. A failure writes nothing and
    // reaches the caller.
    bool close(const FiscalClosureCloseWrite& write);

private:
    AppDatabase& _database;
    FiscalClosureRepository& _closures;
    FiscalClosureDetailRepository& _details;
    WorkShiftRepository& _shifts;
};
