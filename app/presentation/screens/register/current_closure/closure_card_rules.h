#pragma once
// What the register card shows, worked out from the closure, the general
// settings, the user's shift and the session; kept apart from the widgets.

#include "domain/models/cash_movement_model.h"
#include "domain/models/fiscal_closure_model.h"
#include "domain/models/general_settings_model.h"
#include "domain/models/work_shift_model.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct AuthState;

struct ClosureCardView {
    bool closed = false;
    bool shiftsOn = false;
    // The user's own shift instead of the whole register.
    bool shiftView = false;
    bool restricted = false;
    bool hideSummary = false;
    bool hideMovements = false;
    bool mayAdd = false;
    bool mayWithdraw = false;
    // The add / withdraw row: not while shifts are on and the user has none.
    bool showMoneyActions = false;

    bool operator==(const ClosureCardView&) const = default;
};

// `settings` is none while they are not known: every switch counts as off.
ClosureCardView closureCardView(const FiscalClosureModel& closure, const GeneralSettingsModel* settings,
                                const std::optional<WorkShiftModel>& shift, const AuthState& session);

// Money added and withdrawn (0 or below) by the movements, only those of
// `filterShiftId` when given.
std::pair<double, double> calculateTotals(const std::vector<CashMovementModel>& movements,
                                          std::optional<qint64> filterShiftId = std::nullopt);

// The card's amounts: the currency's symbol, "," between thousands, two decimals.
QString cardAmount(double amount, const QString& symbol);
QString addedAmount(double added, const QString& symbol);
QString withdrawnAmount(double withdrawn, const QString& symbol);
// "9:05", "14:30".
QString cardTime(const QDateTime& at);
