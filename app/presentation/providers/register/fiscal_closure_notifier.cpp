/*
 * Drives the register: it writes openings, closings, shift changes and cash totals through the
 * repositories, then reads closures back so that the published state follows the database. The
 * list and the open closure are read separately, and each read replaces just its own part of the
 * state. Steps around an opening that may fail, such as the automatic shift and the cloud report,
 * are logged and passed over. A change of shift is passed on by refreshing the current shift's own
 * notifier.
 */
#include "presentation/providers/register/fiscal_closure_notifier.h"

#include "core/app_error.h"
#include "core/format/money.h"
#include "core/format/real_text.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_repository.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/cloud_report.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/cloud_business_id.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"

#include <QDebug>

namespace {
void console(const QString& line) { LogSink::debug(line); }

}  // namespace

FiscalClosureNotifier::FiscalClosureNotifier(FiscalClosureRepository& closures, WorkShiftRepository& shifts,
                                             AppContext& context)
    : _closures(closures), _shifts(shifts), _context(context) {
    loadClosures();
    loadOpenClosure();
}

void FiscalClosureNotifier::loadClosures() {
    // Only the loading flag is given, so the old closures stay visible while the read runs.
    publish(state().copyWith(std::nullopt, std::nullopt, true));
    try {
        // The window is 604800 seconds, seven days: at noon on 10 June it starts at noon on 3
        // June.
        const QDateTime since = _context.read(clockProvider).now().addSecs(-FiscalClosureState::kRecentWindowSeconds);
        publish(
            state().copyWith(_closures.getRecentClosures(since, FiscalClosureState::kNewestKept), std::nullopt, false));
    } catch (const std::exception& error) {
        console(QStringLiteral("❌ Error al cargar cierres: ") + exceptionMessage(error));
        publish(state().copyWith(std::nullopt, std::nullopt, false));
    }
}

void FiscalClosureNotifier::loadOpenClosure() {
    try {
        // The repository's none arrives as a given value, so it clears the open closure, whereas
        // the nullopt for the closures means keep them.
        publish(state().copyWith(std::nullopt, _closures.getOpenClosure()));
    } catch (const std::exception& error) {
        console(QStringLiteral("❌ Error al cargar el cierre abierto: ") + exceptionMessage(error));
        publish(state());
    }
}

void FiscalClosureNotifier::invalidate() {
    // Emptied first, so a read that then fails leaves nothing from before; calling the two loads
    // alone would keep the old data.
    publish(FiscalClosureState{});
    loadClosures();
    loadOpenClosure();
}

qint64 FiscalClosureNotifier::openClosure(double openingAmount) {
    // Not caught: when this throws there is no shift, no report and no reload.
    const qint64 closureId = _closures.openClosure(openingAmount);
    // With nobody logged in the closure still opens, just without a shift.
    if (const std::optional<UserModel> user = _context.read(authProvider).state().user) {
        try {
            _shifts.openShift(closureId, QString::fromUtf8(kAutomaticShiftNote), user->id, openingAmount);
            console(QStringLiteral("✅ Turno automático abierto para ") + user->username);
        } catch (const std::exception& error) {
            console(QStringLiteral("⚠️ Error al abrir turno automático: ") + exceptionMessage(error));
        }
    }
    _reportOpening(closureId);
    loadOpenClosure();
    loadClosures();
    // Comes after the shift was stored, so the current shift's notifier can find it.
    _refreshCurrentShift();
    return closureId;
}

void FiscalClosureNotifier::_reportOpening(qint64 closureId) {
    try {
        // The shop's first opening makes the business id, as its first sale would.
        const GeneralSettingsModel* settings = loadedRecord(_context.read(generalSettingsProvider));
        // Settings not loaded yet mean no report; the opening does not wait for them.
        if (!settings) return;
        const auto businessId = ensureCloudBusinessId(_context, *settings);
        if (!businessId) return;
        // The amount on record: a closure that was open already keeps its own.
        const auto stored = _closures.getById(closureId);
        if (!stored) return;
        const double amount = stored->openingAmount;
        startCloudReport(_context, QStringLiteral("apertura de caja #%1").arg(closureId),
                         [id = *businessId, closureId, amount](CloudSyncService& cloud) {
                             return cloud.syncClosureOpened(id, closureId, amount);
                         });
    } catch (const std::exception& error) {
        console(QStringLiteral("⚠️ No se pudo enviar la apertura de caja #%1: ").arg(closureId) +
                exceptionMessage(error));
    }
}

void FiscalClosureNotifier::startNewShift(double openingAmount) {
    // Uses the open closure as last loaded, not a fresh read.
    const std::optional<FiscalClosureModel> open = state().openClosure;
    const std::optional<UserModel> user = _context.read(authProvider).state().user;
    if (!open || !user) return;
    _shifts.openShift(open->id, QString::fromUtf8(kUserChangeShiftNote), user->id, openingAmount);
    _refreshCurrentShift();
}

void FiscalClosureNotifier::updateClosure(qint64 closureId, const QDateTime& endDateTime,
                                          const std::optional<QString>& balanceStatus) {
    // A failure here reaches the caller before any reload.
    _closures.updateClosure(closureId, balanceStatus, endDateTime);
    closureClosed(closureId, balanceStatus);
}

void FiscalClosureNotifier::closureClosed(qint64 closureId, const std::optional<QString>& balanceStatus) {
    loadClosures();
    loadOpenClosure();
    console(QStringLiteral("📝 [FiscalClosureNotifier] Cierre #%1 actualizado (status: closed, balance: %2)")
                .arg(closureId)
                .arg(balanceStatus.value_or(QStringLiteral("null"))));
}

std::optional<FiscalClosureModel> FiscalClosureNotifier::getClosureById(qint64 closureId) {
    try {
        auto closure = _closures.getById(closureId);
        if (!closure)
            console(QStringLiteral("⚠️ [FiscalClosureNotifier] No se encontró el cierre #%1.").arg(closureId));
        else
            console(QStringLiteral("📄 [FiscalClosureNotifier] Cierre #%1 obtenido correctamente.").arg(closureId));
        return closure;
    } catch (const std::exception& error) {
        console(QStringLiteral("❌ Error al obtener cierre por ID: ") + exceptionMessage(error));
        return std::nullopt;
    }
}

void FiscalClosureNotifier::refreshCurrentClosureTotals(qint64 closureId) {
    try {
        // With no closure open the stored total is left as it is.
        if (!_closures.getOpenClosure()) return;
        // Every method's movements, signed as stored: not the cash held.
        double sum = 0.0;
        // For example, 100.00 in, a withdrawal of -30.00 and 25.50 by card give 95.50.
        for (const CashMovementModel& movement :
             _context.read(cashMovementRepositoryProvider).getMovementsByClosure(closureId))
            sum += movement.amount;
        // Sums of doubles drift, as 0.1 + 0.2 gives 0.30000000000000004, so the total is rounded
        // once, after the last addition.
        sum = Money::roundToCents(sum);
        _closures.updateTotalCash(closureId, sum);
        // Both reads are needed: the closure can appear as the open one and in the list, each with
        // its own copy of the total.
        loadOpenClosure();
        loadClosures();
        console(QStringLiteral("💰 [FiscalClosureNotifier] Cierre #%1 actualizado con nuevo total: ").arg(closureId) +
                realText(sum));
    } catch (const std::exception& error) {
        console(QStringLiteral("❌ Error al refrescar totales de cierre: ") + exceptionMessage(error));
    }
}

MethodAmounts FiscalClosureNotifier::shiftTotals(qint64 shiftId) { return _shifts.getShiftTotalsBreakdown(shiftId); }

void FiscalClosureNotifier::closeCurrentShift(const MethodAmounts& counted, const MethodAmounts& expected,
                                              const QString& observations, qint64 shiftId, double difference,
                                              double countedCash) {
    // If this throws, the current shift is not refreshed and stays as last published.
    _shifts.closeShift(counted, expected, observations, shiftId, difference, countedCash);
    _refreshCurrentShift();
}

Result<void> FiscalClosureNotifier::filterClosures(std::optional<qint64> closureNumber, std::optional<QDateTime> start,
                                                   std::optional<QDateTime> end, std::optional<QString> status) {
    publish(state().copyWith(std::nullopt, std::nullopt, true));
    try {
        // No status becomes an empty string, which the loop takes as no status filter; otherwise
        // upper and lower case count as equal.
        const QString wanted = status.value_or(QString()).toLower();
        // A date-only end bound takes in that whole day and the midnight that ends it.
        const std::optional<QDateTime> last = end ? std::optional(end->addSecs(86400)) : std::nullopt;
        std::vector<FiscalClosureModel> kept;
        // Goes through all closures, not just the recent window; a criterion that is not given
        // excludes nothing.
        for (const FiscalClosureModel& closure : _closures.getAllClosures()) {
            if (closureNumber && closure.id != *closureNumber) continue;
            if (!wanted.isEmpty() && closure.balanceStatus.toLower() != wanted) continue;
            // A closure with an end is placed by it, one without by its start.
            const QDateTime reference = closure.endDateTime.value_or(closure.startDateTime);
            if (start && reference < *start) continue;
            // Both bounds are inclusive: an end of 3 June 00:00 makes the last moment 4 June
            // 00:00, so a closure at exactly that moment is kept and one a second later is not.
            if (last && reference > *last) continue;
            kept.push_back(closure);
        }
        // The open closure is not given, so filtering the history leaves it alone.
        publish(state().copyWith(std::move(kept), std::nullopt, false));
        return Result<void>::success();
    } catch (const std::exception& error) {
        publish(state().copyWith(std::nullopt, std::nullopt, false));
        console(QStringLiteral("❌ Error al filtrar cierres: ") + exceptionMessage(error));
        return Result<void>::failure(exceptionMessage(error));
    }
}

void FiscalClosureNotifier::_refreshCurrentShift() { _context.read(currentWorkShiftProvider).refresh(); }
