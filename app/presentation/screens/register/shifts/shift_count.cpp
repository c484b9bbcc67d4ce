/*
 * Turns expected amounts and typed counts into the difference of a shift and the wording shown for
 * it. counted() feeds difference(), and that number then goes to differenceText() for the running
 * total and to summaryCase() for the final question. The functions keep no state.
 */
#include "presentation/screens/register/shifts/shift_count.h"

#include "core/format/format_helper.h"

#include <cmath>

namespace shift_count {

MethodAmounts shownRows(const MethodAmounts& expected) {
    MethodAmounts shown;
    // The 1e-9 absorbs floating point noise: 100.01 - 100 comes out slightly above 0.01 and still
    // stays hidden, while 0.02 and -0.02 are shown.
    for (const auto& [method, amount] : expected)
        if (method == QLatin1String(kCash) || std::abs(amount) > 0.01 + 1e-9) shown.set(method, amount);
    return shown;
}

MethodAmounts counted(const MethodAmounts& expected, const ClosingCounts& counts) {
    MethodAmounts result;
    for (const auto& entry : expected) result.set(entry.first, closing::countValue(counts.value(entry.first)));
    return result;
}

// Methods offset one another: with 1000 and 500 expected, counts of 1200 and 300 give 0.
double difference(const MethodAmounts& expected, const ClosingCounts& counts) {
    return counted(expected, counts).sum() - expected.sum();
}

DifferenceText differenceText(double difference, bool cashHidden, const std::function<QString(double)>& money) {
    if (underACent(difference)) return {QStringLiteral("OK"), ClosingTone::success};
    if (difference > 0)
        return {cashHidden ? QStringLiteral("SOBRANTE") : QStringLiteral("+") + money(difference),
                ClosingTone::primary};
    // The sign is written here, so money() gets a positive size: -850.5 becomes "-" and
    // money(850.5).
    return {cashHidden ? QStringLiteral("FALTANTE") : QStringLiteral("-") + money(-difference), ClosingTone::error};
}

QString summaryAmount(double difference) {
    const QString size = FormatHelper::groupedAmount(std::abs(difference));
    if (difference > 0) return QStringLiteral("+₡") + size;
    // Comparing the rounded text keeps -0.004 from showing as "₡-0.00".
    return difference < 0 && size != QLatin1String("0.00") ? QStringLiteral("₡-") + size : QStringLiteral("₡") + size;
}

SummaryCase summaryCase(double difference, const ClosingVisibility& visibility) {
    SummaryCase shown;
    const bool balanced = underACent(difference);
    // Tested before the sign, so that icon, tone and title give nothing away when the result is
    // hidden.
    if (visibility.hideIndicator) {
        shown.icon = QStringLiteral("lock");
        shown.tone = ClosingTone::primary;
        shown.title = QStringLiteral("¿Deseas cerrar el turno?");
        shown.text = QStringLiteral(
            "El turno se cerrará con los montos que ingresaste.\n\nEl resultado del cierre se mostrará en el "
            "comprobante impreso.");
    } else if (balanced) {
        shown.icon = QStringLiteral("check_circle");
        shown.tone = ClosingTone::success;
        shown.title = QStringLiteral("Caja Balanceada");
        shown.text = QStringLiteral("El dinero contado coincide perfectamente con lo esperado.");
    } else if (difference > 0) {
        shown.icon = QStringLiteral("add_circle");
        shown.tone = ClosingTone::primary;
        shown.title = QStringLiteral("Sobrante Detectado");
        shown.text = QStringLiteral("Hay más dinero del esperado en este turno.");
    } else {
        shown.icon = QStringLiteral("warning");
        shown.tone = ClosingTone::error;
        shown.title = QStringLiteral("Faltante Detectado");
        shown.text = QStringLiteral("El dinero contado es MENOR a lo esperado.");
    }
    if (balanced && !visibility.hideIndicator) return shown;
    // A hidden result gets its box even when balanced, since a missing box would reveal the
    // balance.
    if (visibility.hideIndicator)
        shown.box = SummaryCase::Box::resultHidden;
    else if (visibility.hideSensitiveData)
        shown.box = SummaryCase::Box::amountHidden;
    else {
        shown.box = SummaryCase::Box::amount;
        shown.amount = summaryAmount(difference);
    }
    return shown;
}

}  // namespace shift_count
