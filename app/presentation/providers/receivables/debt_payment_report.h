#pragma once
// A debt payment puts its money into the register as a cash movement: it is
// mirrored to the cloud as that movement, so that the phone app's register
// totals match the till's. Started, never waited for.

#include "core/providers/app_context.h"
#include "domain/receivables/debt_payment.h"

#include <QString>
#include <optional>

void reportDebtPayment(AppContext& context, const DebtPayment& payment, const StoredDebtPayment& stored,
                       const std::optional<QString>& userName);
