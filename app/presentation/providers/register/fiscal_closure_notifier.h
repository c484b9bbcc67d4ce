#pragma once
// The register: all closures, the open one, opening (with the opener's
// automatic shift and the cloud report), shift starts and closes, marking a
// closure closed, the stored cash total after each movement, and the
// history filter.

#include "core/result.h"
#include "core/state/state_notifier.h"
#include "domain/models/method_amounts.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"
#include "presentation/providers/register/fiscal_closure_state.h"

#include <QDateTime>

class AppContext;
class FiscalClosureRepository;

class FiscalClosureNotifier final : public StateNotifier<FiscalClosureState> {
public:
    static constexpr const char* kAutomaticShiftNote = "Apertura automática al iniciar caja";
    static constexpr const char* kUserChangeShiftNote = "Inicio de turno tras cambio de usuario";
    static constexpr const char* kShiftAlreadyClosed = WorkShiftRepository::kAlreadyClosed;

    // Loads the closures and the open one at once.
    FiscalClosureNotifier(FiscalClosureRepository& closures, WorkShiftRepository& shifts, AppContext& context);

    // Never throw: a failed read keeps the previous data. The closures read
    // are the recent ones (see the state).
    void loadClosures();
    void loadOpenClosure();
    // Reloads as a new notifier would (after a closing).
    void invalidate();

    // The id of the open closure, opened now or already open; the user's
    // automatic shift and the cloud report never make it fail. Throws only
    // when no closure can be opened or found.
    qint64 openClosure(double openingAmount);
    // A shift for the logged-in user on the open closure; nothing without
    // either. Database failures reach the caller.
    void startNewShift(double openingAmount);
    void updateClosure(qint64 closureId, const QDateTime& endDateTime,
                       const std::optional<QString>& balanceStatus = std::nullopt);
    // Reloads after a close stored elsewhere (the closing's one write).
    void closureClosed(qint64 closureId, const std::optional<QString>& balanceStatus);
    // None when missing or unreadable.
    std::optional<FiscalClosureModel> getClosureById(qint64 closureId);
    // Stores the signed sum of all the closure's movements as total_cash
    // while a closure is open. Never throws.
    void refreshCurrentClosureTotals(qint64 closureId);
    // What the shift should hold per payment method; failures reach the caller.
    MethodAmounts shiftTotals(qint64 shiftId);
    // Failures (also kShiftAlreadyClosed) reach the caller.
    void closeCurrentShift(const MethodAmounts& counted, const MethodAmounts& expected, const QString& observations,
                           qint64 shiftId, double difference, double countedCash);
    // The end bound is a day: closures up to the following midnight match.
    // A failed read keeps the previous list and answers its error.
    Result<void> filterClosures(std::optional<qint64> closureNumber = std::nullopt,
                                std::optional<QDateTime> start = std::nullopt,
                                std::optional<QDateTime> end = std::nullopt,
                                std::optional<QString> status = std::nullopt);

private:
    void _reportOpening(qint64 closureId);
    void _refreshCurrentShift();

    FiscalClosureRepository& _closures;
    WorkShiftRepository& _shifts;
    AppContext& _context;
};
