/*
 * Works out the card's switches, totals and texts from the values passed in, without touching
 * widgets or keeping state. The card calls closureCardView on each rebuild that has a summary and
 * lets the result decide which parts it builds.
 */
#include "presentation/screens/register/current_closure/closure_card_rules.h"

#include "core/format/format_helper.h"
#include "presentation/providers/auth/auth_state.h"

#include <cmath>

ClosureCardView closureCardView(const FiscalClosureModel& closure, const GeneralSettingsModel* settings,
                                const std::optional<WorkShiftModel>& shift, const AuthState& session) {
    ClosureCardView view;
    view.closed = closure.status == ClosureStatus::closed;
    view.shiftsOn = settings && settings->enableShifts;
    view.shiftView = view.shiftsOn && shift && !view.closed;
    // Only the account spelt exactly "admin" is exempt from the restriction.
    const bool isAdmin = session.user && session.user->username == QLatin1String("admin");
    view.restricted = settings && settings->showCurrentSaleData && !isAdmin;
    // Reading `settings` needs no null check here, because `restricted` is true only when it is
    // set. Both hide switches therefore have no effect on an unrestricted user.
    view.hideSummary = view.restricted && settings->hideCurrentBoxData;
    view.hideMovements = view.restricted && settings->hideCashInMovements;
    view.mayAdd = session.can(QStringLiteral("caja.agregar"));
    view.mayWithdraw = session.can(QStringLiteral("caja.retirar"));
    view.showMoneyActions = !(view.shiftsOn && !shift);
    return view;
}

// Sums signed amounts, so withdrawals are expected to be stored as negatives: an "add" of 100 and
// a "withdraw" of -30 give {100, -30}. Other types are ignored.
std::pair<double, double> calculateTotals(const std::vector<CashMovementModel>& movements,
                                          std::optional<qint64> filterShiftId) {
    double added = 0.0;
    double withdrawn = 0.0;
    for (const CashMovementModel& movement : movements) {
        if (filterShiftId && movement.workShiftId != filterShiftId) continue;
        if (movement.type == QLatin1String("add"))
            added += movement.amount;
        else if (movement.type == QLatin1String("withdraw"))
            withdrawn += movement.amount;
    }
    return {added, withdrawn};
}

QString cardAmount(double amount, const QString& symbol) { return symbol + FormatHelper::groupedAmount(amount); }

QString addedAmount(double added, const QString& symbol) {
    return QStringLiteral("+") + symbol + FormatHelper::groupedAmount(added);
}

// fabs keeps the sign from appearing twice: -1500 with "$" becomes "-$1,500.00".
QString withdrawnAmount(double withdrawn, const QString& symbol) {
    return QStringLiteral("-") + symbol + FormatHelper::groupedAmount(std::fabs(withdrawn));
}

QString cardTime(const QDateTime& at) {
    return QStringLiteral("%1:%2").arg(at.time().hour()).arg(at.time().minute(), 2, 10, QLatin1Char('0'));
}
