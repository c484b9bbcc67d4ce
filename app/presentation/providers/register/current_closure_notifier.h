#pragma once
// The open closure's summary: sales and expected amounts per payment method.
// Computed again after a change of the open closure or of the movement list
// and on `invalidate`; however many of these come in one turn of the event
// loop, it is computed once, and everyone watching sees one publication.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/closure_summary.h"

#include <optional>

class CashMovementNotifier;
class ClosureSummaryReader;
class FiscalClosureNotifier;

class CurrentClosureNotifier final : public StateNotifier<AsyncValue<ClosureSummary>> {
public:
    // Computes the first summary at once.
    CurrentClosureNotifier(ClosureSummaryReader& reader, FiscalClosureNotifier& closures,
                           CashMovementNotifier& movements);

    // Computes again on the next turn of the event loop (a sale was stored
    // or voided).
    void invalidate();
    // Computes again now; a pending computation is dropped.
    void refresh();
    bool isPending() const { return _pending; }

private:
    FiscalClosureNotifier& _closures;
    ClosureSummaryReader& _reader;
    std::optional<FiscalClosureModel> _seenOpenClosure;
    bool _pending = false;
};
