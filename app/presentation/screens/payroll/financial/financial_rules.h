#pragma once
// The decisions of one employee's money screens, apart from their widgets:
// who sees salaries, how the quick actions and the salary card look, the
// overtime figures, the amount field's text and the closed periods' footer.

#include "core/design/app_tone.h"
#include "domain/enums/movement_type.h"
#include "domain/models/employee_model.h"
#include "domain/models/employee_period_history.h"

#include <QString>
#include <optional>
#include <vector>

struct AuthState;
class QWidget;
class QColor;

namespace financial {

// The theme colours the money screens mark things with.
enum class Tone { warning, primary, tertiary, success, error, muted };
AppTone appTone(Tone tone);
QColor toneColor(Tone tone, const QWidget* widget);

// The administrator ("admin" in any letter case) or a user granted
// "usuarios.eliminar"; nobody without a logged-in user.
bool maySeeSalary(const AuthState& auth);

struct QuickAction {
    QString title{};
    QString subtitle{};
    QString key{};     // the permission that unlocks it
    QString phrase{};  // ends the denial message
    MovementType type = MovementType::vale;
    Tone tone = Tone::warning;
    QString icon{};
};
// The four quick actions in their order; payroll payments have none.
const std::vector<QuickAction>& quickActions();

enum class QuickActionTap { openForm, periodLocked, accessDenied };
struct QuickActionLook {
    QString subtitle{};
    QString icon{};
    bool muted = false;  // muted text on the neutral tint instead of the accent
    QuickActionTap tap = QuickActionTap::openForm;
};
// A missing period locks before a missing key.
QuickActionLook quickActionLook(const QuickAction& action, bool periodActive, bool granted);
QString accessDeniedMessage(const QString& phrase);
inline constexpr const char* kPeriodLockedMessage =
    "⚠️ Debes abrir un periodo de planilla para realizar movimientos.";

struct SalaryStatus {
    QString label{};
    Tone tone = Tone::success;
};
SalaryStatus salaryStatus(double current, double base);

struct MovementTotals {
    double advances = 0;
    double repayments = 0;
    double overtime = 0;
    double deductions = 0;
};
// Payroll payments are left out.
MovementTotals movementTotals(const std::vector<EmployeeMovementModel>& movements);

// Compact below 600 logical pixels of height.
inline bool isCompact(int height) { return height < 600; }

// base × 2 ÷ 30 ÷ 8 × 1.5, left to right.
double overtimeRate(double baseSalary);
// hours × rate ÷ 5, rounded half away from zero, × 5.
double overtimeAmount(double hours, double baseSalary);
// 0.5 to 4.0 by halves.
const std::vector<double>& hourOptions();
// "1.5": the hours with at least one decimal.
QString hoursText(double hours);
// "1.0 Hora", "2.5 Horas".
QString hourOptionText(double hours);

// What the amount field shows for a typed text: its digits (at most
// kMaxAmountDigits) grouped in thousands; empty without digits.
inline constexpr int kMaxAmountDigits = 12;
QString amountFieldText(const QString& typed);
// The digits of a text read as a whole number; 0 without digits.
double amountOf(const QString& text);

// The look of each kind in the history list and its detail.
struct MovementKindLook {
    QString title{};
    Tone tone = Tone::muted;
    QString icon{};
    bool negative = false;
};
MovementKindLook historyLook(MovementType type);
// The hours of an overtime note written by the form ("Tiempo extra: 1.5 horas..."), if any.
std::optional<QString> overtimeHoursOf(const QString& note);

// The closed periods' list of kinds.
struct PastMovementLook {
    QString label{};
    QString sign{};
    Tone tone = Tone::muted;
};
PastMovementLook pastLook(MovementType type);

// Width of the past periods modal for a window width.
int pastPeriodsModalWidth(int windowWidth);

// The base salary the period was closed with: the snapshot entry of this
// employee's id, else (older snapshots, none stored) the current one.
double periodBaseSalary(const PayrollPeriodModel& period, const EmployeeModel& employee);

// The colour of a net pay against the base salary.
Tone netPayTone(double netPay, double baseSalary);

}  // namespace financial
