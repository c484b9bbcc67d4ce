#pragma once
// Whether any shift is open, the logged-in user's open shift, and what that
// shift should hold per payment method.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/watched_query.h"
#include "domain/models/method_amounts.h"
#include "domain/models/work_shift_model.h"

#include <memory>
#include <optional>

class AuthNotifier;
class FiscalClosureRepository;
class WorkShiftRepository;

// True while an open shift sits in an open closure; published again after
// every change of either table.
class AnyActiveShiftNotifier final : public StateNotifier<AsyncValue<bool>> {
public:
    explicit AnyActiveShiftNotifier(WorkShiftRepository& shifts);

private:
    void _publishResult();
    std::unique_ptr<WatchedQuery<bool>> _query;
};

// The logged-in user's open shift on the open closure; none without either.
class CurrentWorkShiftNotifier final : public StateNotifier<AsyncValue<std::optional<WorkShiftModel>>> {
public:
    CurrentWorkShiftNotifier(WorkShiftRepository& shifts, FiscalClosureRepository& closures,
                             AnyActiveShiftNotifier& anyActive, AuthNotifier& auth);

    // Reads the shift again now.
    void refresh();

private:
    WorkShiftRepository& _shifts;
    FiscalClosureRepository& _closures;
    AuthNotifier& _auth;
};

// The current shift's expected amounts; empty while there is no shift.
class CurrentShiftTotalsNotifier final : public StateNotifier<AsyncValue<MethodAmounts>> {
public:
    CurrentShiftTotalsNotifier(WorkShiftRepository& shifts, CurrentWorkShiftNotifier& currentShift);

    // Computes again now, e.g. when the count dialog opens after more sales.
    void refresh();

private:
    WorkShiftRepository& _shifts;
    CurrentWorkShiftNotifier& _currentShift;
};
