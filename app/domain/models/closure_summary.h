#pragma once
// What the open closure holds so far, by payment-method name. The opening
// amount is in none of these values.

#include "domain/models/fiscal_closure_model.h"
#include "domain/models/method_amounts.h"

#include <optional>

struct ClosureSummary {
    // The open closure with totalCash and totalCard set to its cash and card
    // sales; none when no closure is open.
    std::optional<FiscalClosureModel> closure;
    // Sale payments per method; only methods above 0.
    MethodAmounts salesTotals;
    // Sale payments plus the signed movements per method; a method at 0 is
    // left out, except "Efectivo".
    MethodAmounts totals;
    double totalGeneral = 0.0;

    bool operator==(const ClosureSummary&) const = default;
};
