/*
 * Turns a period row into the texts, icon names and tones that its card shows, without touching
 * any widget. Each function depends only on the row passed in. Missing values have a fallback: no
 * name, a dash for the end date, or a muted chip for the status.
 */
#include "presentation/screens/payroll/history/period_chips.h"

#include "core/format/date_patterns.h"

namespace period_chips {

namespace {
// Without a moment the label stands alone, so a sent report with no stored time still reads
// "Correo enviado".
QString withMoment(const QString& label, const std::optional<QDateTime>& at) {
    return at ? label + QStringLiteral(" · ") + at->toString(DatePatterns::kDayTime) : label;
}
}  // namespace

QString title(const PayrollPeriodModel& period) {
    const QString name = period.name.value_or(QString()).trimmed();
    // The id is filled in before the name is appended, so a "%1" inside a name stays as typed. Id
    // 12 with " Marzo " gives "Periodo #12 · Marzo"; a blank name gives "Periodo #12".
    const QString base = QStringLiteral("Periodo #%1").arg(period.id);
    return name.isEmpty() ? base : base + QStringLiteral(" · ") + name;
}

QString dates(const PayrollPeriodModel& period) {
    return period.startDate.toString(DatePatterns::kDay) + QStringLiteral(" — ") +
           (period.endDate ? period.endDate->toString(DatePatterns::kDay) : QStringLiteral("—"));
}

Chip emailChip(const PayrollPeriodModel& period) {
    const QString status = period.emailStatus.value_or(QString());
    if (status == QLatin1String("sent"))
        return {withMoment(QStringLiteral("Correo enviado"), period.emailSentAt),
                QStringLiteral("mark_email_read"),
                Tone::success,
                {}};
    if (status == QLatin1String("failed"))
        return {QStringLiteral("Correo no enviado"), QStringLiteral("error_outline"), Tone::error,
                period.emailError.value_or(QString())};
    // Reached by a missing status and by any value other than the two above.
    return {QStringLiteral("Correo no solicitado"), QStringLiteral("mail_outline"), Tone::muted, {}};
}

Chip printChip(const PayrollPeriodModel& period) {
    const QString status = period.printStatus.value_or(QString());
    if (status == QLatin1String("printed"))
        return {withMoment(QStringLiteral("Impreso"), period.printedAt), QStringLiteral("print"), Tone::success, {}};
    if (status == QLatin1String("failed"))
        return {QStringLiteral("Impresión fallida"), QStringLiteral("print_disabled"), Tone::error, {}};
    return {QStringLiteral("Sin imprimir"), QStringLiteral("print"), Tone::muted, {}};
}

}  // namespace period_chips
