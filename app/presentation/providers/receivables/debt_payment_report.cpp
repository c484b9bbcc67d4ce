/*
 * Takes the cash movement stored for a debt payment and starts a cloud report for it, using the
 * payment only for its method name.
 */
#include "presentation/providers/receivables/debt_payment_report.h"

#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/register/cloud_report.h"

void reportDebtPayment(AppContext& context, const DebtPayment& payment, const StoredDebtPayment& stored,
                       const std::optional<QString>& userName) {
    const auto businessId = cloudBusinessIdToReport(context);
    // Without a business id there is nothing to report under, so the payment stays local.
    if (!businessId) return;
    const CashMovementModel movement = stored.movement;
    const QString method = payment.methodName;
    startCloudReport(context, QStringLiteral("movimiento de caja #%1").arg(movement.id),
                     [id = *businessId, movement, method, userName](CloudSyncService& cloud) {
                         return cloud.syncCashMovement(id, movement.closureId, movement.id, movement.type,
                                                       movement.amount, method, movement.description, userName, false,
                                                       movement.date);
                     });
}
