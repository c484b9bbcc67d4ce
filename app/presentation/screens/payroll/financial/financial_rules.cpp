/*
 * Holds the rules behind the money screens as plain functions, so the widgets only draw what they
 * return. Movement kinds and salary figures are mapped to texts, icons and a Tone, which appTone
 * and toneColor turn into theme colours. The amount field's functions share digitsOf and the same
 * length limit, so the shown text and the value read from it agree. No state is kept between calls
 * apart from constant tables built on first use.
 */
#include "presentation/screens/payroll/financial/financial_rules.h"

#include "core/app_error.h"
#include "core/design/theme_controller.h"
#include "core/format/locale_format.h"
#include "core/log_sink.h"
#include "domain/models/payroll_report_data.h"
#include "presentation/providers/auth/auth_state.h"

#include <QDebug>
#include <QRegularExpression>
#include <cmath>

namespace financial {

// There is no default case, so compilers can warn when a new Tone is not handled; a value outside
// the list ends as muted.
AppTone appTone(Tone tone) {
    switch (tone) {
        case Tone::warning:
            return AppTone::warning;
        case Tone::primary:
            return AppTone::primary;
        case Tone::tertiary:
            // The themes' secondary colour stands for the tertiary one.
            return AppTone::secondary;
        case Tone::success:
            return AppTone::success;
        case Tone::error:
            return AppTone::error;
        case Tone::muted:
            break;
    }
    return AppTone::muted;
}

// The widget is ignored: the colour comes from the theme in force, so it does not matter which
// widget a caller passes.
QColor toneColor(Tone tone, const QWidget*) { return appToneColor(ThemeController::inForce(), appTone(tone)); }

bool maySeeSalary(const AuthState& auth) {
    // Must come first, because the next line dereferences the user.
    if (!auth.user) return false;
    return isAdminAccount(*auth.user) || auth.can(QStringLiteral("usuarios.eliminar"));
}

// Each entry follows the field order of QuickAction: title, subtitle, key, phrase, type, tone,
// icon. The table is built once and lives until the program ends, so references to it stay valid.
const std::vector<QuickAction>& quickActions() {
    static const std::vector<QuickAction> actions{
        {QStringLiteral("Registrar Vale"), QStringLiteral("Adelanto de salario"),
         QStringLiteral("gastos.registrarvale"), QStringLiteral("registrar vales"), MovementType::vale, Tone::warning,
         QStringLiteral("money_off")},
        {QStringLiteral("Registrar Abono"), QStringLiteral("Reintegro de dinero"),
         QStringLiteral("gastos.registrabono"), QStringLiteral("registrar abonos"), MovementType::abono, Tone::primary,
         QStringLiteral("savings")},
        {QStringLiteral("Tiempo extra"), QStringLiteral("Incentivo positivo"), QStringLiteral("gastos.registrarextra"),
         QStringLiteral("registrar extras"), MovementType::bono, Tone::success, QStringLiteral("add_circle")},
        {QStringLiteral("Deducción"), QStringLiteral("Rebajo aplicado"), QStringLiteral("gastos.registrardeduccion"),
         QStringLiteral("registrar deducciones"), MovementType::deduccion, Tone::error,
         QStringLiteral("remove_circle")},
    };
    return actions;
}

// With neither period nor permission, the lock icon shows but the tap is periodLocked, so the user
// is told about the period first.
QuickActionLook quickActionLook(const QuickAction& action, bool periodActive, bool granted) {
    if (!periodActive)
        return {QStringLiteral("Requiere periodo activo"), granted ? action.icon : QStringLiteral("lock"), true,
                QuickActionTap::periodLocked};
    if (!granted)
        return {QStringLiteral("Sin permiso de acceso"), QStringLiteral("lock"), true, QuickActionTap::accessDenied};
    return {action.subtitle, action.icon, false, QuickActionTap::openForm};
}

QString accessDeniedMessage(const QString& phrase) {
    return QStringLiteral("Acceso denegado: No tienes permiso para ") + phrase + QLatin1Char('.');
}

// The negative test comes first because such a balance is usually below the base too. With a base
// of 300000, -1 is negative, 250000 reduced, 350000 raised and 300000 complete.
SalaryStatus salaryStatus(double current, double base) {
    if (current < 0) return {QStringLiteral("Saldo en negativo"), Tone::error};
    if (current < base) return {QStringLiteral("Con rebajos aplicados"), Tone::warning};
    if (current > base) return {QStringLiteral("Con Bonificaciones"), Tone::success};
    return {QStringLiteral("Salario Completo"), Tone::success};
}

// Amounts are added as stored, without a sign, so deductions and advances grow their totals as
// well. An empty list gives four zeros.
MovementTotals movementTotals(const std::vector<EmployeeMovementModel>& movements) {
    MovementTotals totals;
    for (const EmployeeMovementModel& movement : movements) {
        switch (movement.type) {
            case MovementType::vale:
                totals.advances += movement.amount;
                break;
            case MovementType::abono:
                totals.repayments += movement.amount;
                break;
            case MovementType::bono:
                totals.overtime += movement.amount;
                break;
            case MovementType::deduccion:
                totals.deductions += movement.amount;
                break;
            case MovementType::pagoNomina:
                break;
        }
    }
    return totals;
}

// A base of 300000 goes 600000, 20000, 2500 and ends at 3750 an hour.
double overtimeRate(double baseSalary) { return baseSalary * 2 / 30 / 8 * 1.5; }

double overtimeAmount(double hours, double baseSalary) { return std::round(hours * overtimeRate(baseSalary) / 5) * 5; }

// Halves are exact in binary, which is why hourOptionText can compare with 1.0 directly.
const std::vector<double>& hourOptions() {
    static const std::vector<double> options = [] {
        std::vector<double> values;
        for (int i = 0; i < 8; ++i) values.push_back((i + 1) * 0.5);
        return values;
    }();
    return options;
}

// QString::number writes a point in every locale, the separator that overtimeHoursOf accepts.
QString hoursText(double hours) {
    // The options are halves: one decimal is exact.
    return QString::number(hours, 'f', 1);
}

QString hourOptionText(double hours) {
    return hoursText(hours) + (hours == 1.0 ? QStringLiteral(" Hora") : QStringLiteral(" Horas"));
}

namespace {

// Keeps ASCII digits only, so separators, signs and decimal marks vanish: "1.500" gives "1500" and
// "-20" gives "20".
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return digits;
}

}  // namespace

// Grouping is stripped before it is applied again, so the field's own text can be passed back on
// each keystroke. Leading zeros go: "007" becomes 7.
QString amountFieldText(const QString& typed) {
    const QString digits = digitsOf(typed).left(kMaxAmountDigits);
    if (digits.isEmpty()) return {};
    return LocaleFormat::wholeNumber(digits.toLongLong());
}

// Twelve digits fit both a 64-bit integer and the exact range of a double, so nothing is rounded.
// An empty text and "0" both give 0.
double amountOf(const QString& text) {
    const QString digits = digitsOf(text).left(kMaxAmountDigits);
    return digits.isEmpty() ? 0.0 : double(digits.toLongLong());
}

// A payroll payment has no look of its own here and takes the neutral one at the end, unlike in
// pastLook.
MovementKindLook historyLook(MovementType type) {
    switch (type) {
        case MovementType::vale:
            return {QStringLiteral("Vale / Adelanto"), Tone::warning, QStringLiteral("money_off"), true};
        case MovementType::abono:
            return {QStringLiteral("Abono a Deuda"), Tone::primary, QStringLiteral("savings"), false};
        case MovementType::pagoNomina:
            break;
        case MovementType::bono:
            return {QStringLiteral("Tiempo extra"), Tone::success, QStringLiteral("access_time_filled"), false};
        case MovementType::deduccion:
            return {QStringLiteral("Deducción"), Tone::error, QStringLiteral("remove_circle"), true};
    }
    return {QStringLiteral("Movimiento"), Tone::muted, QStringLiteral("info"), false};
}

// Returns the number as written, "1.5" from "Tiempo extra: 1.5 horas". The match is case-sensitive
// and may sit anywhere in the note; without one, movementAmountTexts falls back to the money
// amount.
std::optional<QString> overtimeHoursOf(const QString& note) {
    static const QRegularExpression pattern(QStringLiteral("Tiempo extra:\\s*(\\d+(\\.\\d+)?)\\s*horas"));
    const QRegularExpressionMatch match = pattern.match(note);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

// The signs include their trailing space, so they can be put straight before an amount.
PastMovementLook pastLook(MovementType type) {
    switch (type) {
        case MovementType::vale:
            return {QStringLiteral("Vale / Adelanto"), QStringLiteral("- "), Tone::warning};
        case MovementType::abono:
            return {QStringLiteral("Abono / Reintegro"), QStringLiteral("+ "), Tone::primary};
        case MovementType::pagoNomina:
            return {QStringLiteral("Pago de Nómina"), QStringLiteral("+ "), Tone::tertiary};
        case MovementType::bono:
            return {QStringLiteral("Tiempo Extra / Bono"), QStringLiteral("+ "), Tone::success};
        case MovementType::deduccion:
            return {QStringLiteral("Deducción"), QStringLiteral("- "), Tone::error};
    }
    return {};
}

// A window of 1101 gets the fixed 1050, while one of 1000 gets 950.
int pastPeriodsModalWidth(int windowWidth) { return windowWidth > 1100 ? 1050 : int(std::floor(windowWidth * 0.95)); }

double periodBaseSalary(const PayrollPeriodModel& period, const EmployeeModel& employee) {
    if (!period.reportJson || period.reportJson->isEmpty()) return employee.baseSalary;
    try {
        // Parsing may throw; the catch below logs it and lets the current salary be used, so one
        // unreadable snapshot does not stop the caller.
        const PayrollReportData report = PayrollReportData::fromSnapshotText(*period.reportJson);
        for (const QVariant& entry : report.employees) {
            const QVariantMap map = entry.toMap();
            // The contains test matters because a missing id would otherwise read as 0. The first
            // matching entry wins.
            if (map.contains(QStringLiteral("employeeId")) &&
                map.value(QStringLiteral("employeeId")).toLongLong() == employee.id)
                return map.value(QStringLiteral("baseSalary")).toDouble();
        }
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ [Planilla] Resumen del periodo %1 ilegible: ").arg(period.id) +
                       exceptionMessage(error));
    }
    return employee.baseSalary;
}

// Negative is tested before the base. A net pay equal to the base counts as success, while 0
// against a positive base is a warning.
Tone netPayTone(double netPay, double baseSalary) {
    if (netPay < 0) return Tone::error;
    if (netPay < baseSalary) return Tone::warning;
    return Tone::success;
}

}  // namespace financial
