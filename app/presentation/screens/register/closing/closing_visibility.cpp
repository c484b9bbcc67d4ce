/*
 * Decides what a closing may reveal and words the differences to match. closingVisibility() turns
 * user, settings and unlock state into two flags; the text functions then take a difference and,
 * where figures can be hidden, those flags or one of them. Nothing is stored here, so a caller
 * must ask again after an unlock or a new count.
 */
#include "presentation/screens/register/closing/closing_visibility.h"

#include "core/format/format_helper.h"
#include "domain/models/general_settings_model.h"
#include "presentation/screens/register/closing/closing_computation.h"

#include <cmath>

namespace {
// Amounts are binary fractions: 10.01 - 10 is 0.0099999…, which is a cent.
constexpr double kCent = 0.01 - 1e-9;
}  // namespace

// 0.005 is under a cent; 10.01 - 10 is not, because the limit sits slightly below 0.01.
bool underACent(double difference) { return std::abs(difference) < kCent; }

ClosingVisibility closingVisibility(const std::optional<QString>& username, const GeneralSettingsModel* settings,
                                    bool revealed) {
    const bool isAdmin = username && *username == QLatin1String("admin");
    // The master switch: the two hiding settings count only while it is on. It is false without
    // settings, which also keeps the lines below from reading through a null pointer.
    const bool master = settings && settings->showCurrentSaleData;
    const bool unrestricted = isAdmin || revealed;
    ClosingVisibility visibility;
    visibility.hideSensitiveData = master && settings->hideCashInClosing && !unrestricted;
    visibility.hideIndicator = master && settings->hideClosingIndicator && !unrestricted;
    return visibility;
}

QString groupedAmount(double amount) { return FormatHelper::groupedAmount(amount); }

std::optional<RowIndicator> rowIndicator(double counted, double expected) {
    if (counted == 0.0) return std::nullopt;
    const double difference = counted - expected;
    // The slack keeps a full cent at "OK": 100.01 - 100 comes out slightly above 0.01 as a double.
    if (difference > 0.01 + 1e-9)
        return RowIndicator{QStringLiteral("(+") + groupedAmount(difference) + u')', ClosingTone::success};
    // The sign is written by hand, so the amount is negated first: -5 gives "(-5.00)".
    if (difference < -0.01 - 1e-9)
        return RowIndicator{QStringLiteral("(-") + groupedAmount(-difference) + u')', ClosingTone::error};
    return RowIndicator{QStringLiteral("OK"), ClosingTone::success};
}

// Stricter than the row mark: a difference of 0.01 shows as an amount here but as "OK" in a row.
// With figures hidden the direction is still told, in a word, and `money` is not called.
DifferenceText differenceText(double difference, bool hideSensitiveData, const std::function<QString(double)>& money) {
    if (underACent(difference)) return {QStringLiteral("OK"), ClosingTone::primary};
    if (difference > 0)
        return {hideSensitiveData ? QStringLiteral("SOBRANTE") : QStringLiteral("+") + money(difference),
                ClosingTone::success};
    return {hideSensitiveData ? QStringLiteral("FALTANTE") : QStringLiteral("-") + money(-difference),
            ClosingTone::error};
}

ConfirmationCase confirmationCase(double difference, const ClosingVisibility& visibility, const QString& symbol) {
    ConfirmationCase shown;
    // Checked before the difference, so the wording is the same whether the count is balanced,
    // over or short and gives nothing away.
    if (visibility.hideIndicator) {
        shown = {QStringLiteral("lock"), ClosingTone::primary, QStringLiteral("¿Deseas cerrar la caja actual?"),
                 QStringLiteral("La caja se cerrará con los montos que ingresaste y no podrás registrar más ventas "
                                "hasta abrir una nueva.\n\nEl resultado del cierre se mostrará en el comprobante "
                                "impreso."),
                 false};
        return shown;
    }
    if (underACent(difference)) {
        shown = {QStringLiteral("lock"), ClosingTone::primary, QStringLiteral("¿Deseas cerrar la caja actual?"),
                 QStringLiteral("Una vez cerrada no podrás registrar más ventas hasta abrir una nueva caja."), false};
        return shown;
    }
    // Without a sign, as the title's "Sobrante" or "Faltante" already tells the direction.
    const QString size = symbol + FormatHelper::groupedAmount(std::abs(difference));
    if (difference > 0) {
        shown.icon = QStringLiteral("attach_money");
        shown.tone = ClosingTone::success;
        shown.title =
            visibility.hideSensitiveData ? QStringLiteral("Sobrante detectado") : QStringLiteral("Sobrante de ") + size;
        shown.text = visibility.hideSensitiveData
                         ? QStringLiteral(
                               "La caja tiene más dinero del esperado.\n¿Deseas cerrar la caja con este "
                               "sobrante?")
                         : QStringLiteral(
                               "La caja tiene más dinero del esperado.\n¿Deseas cerrar la caja con este "
                               "sobrante registrado?");
    } else {
        shown.icon = QStringLiteral("warning");
        shown.tone = ClosingTone::error;
        shown.title =
            visibility.hideSensitiveData ? QStringLiteral("Faltante detectado") : QStringLiteral("Faltante de ") + size;
        shown.text = visibility.hideSensitiveData
                         ? QStringLiteral(
                               "La caja tiene menos dinero del esperado.\n¿Deseas cerrar la caja con "
                               "este faltante?")
                         : QStringLiteral(
                               "La caja tiene menos dinero del esperado.\n¿Deseas cerrar la caja con "
                               "este faltante registrado?");
    }
    // Only an over or short case gets here; the two early returns leave the note off.
    shown.hiddenAmountNote = visibility.hideSensitiveData;
    return shown;
}
