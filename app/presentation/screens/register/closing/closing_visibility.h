#pragma once
// Which register figures a seller may see while counting the closing, and
// the texts the count table, the totals and the confirmation show for them.

#include <QString>
#include <functional>
#include <optional>

struct GeneralSettingsModel;

struct ClosingVisibility {
    // Expected "Efectivo" and "Tarjeta" amounts and the totals' expected sum.
    bool hideSensitiveData = false;
    // The rows' over/short marks and the totals' difference.
    bool hideIndicator = false;
};

// Only the user named exactly "admin" is the administrator ("Admin" is not);
// `revealed` is true once an administrator unlocked the dialog. Settings not
// loaded count as switches off.
ClosingVisibility closingVisibility(const std::optional<QString>& username, const GeneralSettingsModel* settings,
                                    bool revealed);

enum class ClosingTone { primary, success, error };

// A row's mark beside its expected amount: none when nothing was counted;
// "OK" up to and including 0.01 either way.
struct RowIndicator {
    QString text;
    ClosingTone tone = ClosingTone::success;
};
std::optional<RowIndicator> rowIndicator(double counted, double expected);

// A difference shown as balanced: below a cent either way (0.01 is not).
bool underACent(double difference);

// "2,500.50": two decimals, "," between thousands, no symbol.
QString groupedAmount(double amount);

// "Diferencia:" of the totals; `money` writes an amount with the currency.
struct DifferenceText {
    QString text;
    ClosingTone tone = ClosingTone::primary;
};
DifferenceText differenceText(double difference, bool hideSensitiveData, const std::function<QString(double)>& money);

// The closing confirmation's wording for a difference.
struct ConfirmationCase {
    QString icon;  // Material icon name
    ClosingTone tone = ClosingTone::primary;
    QString title;
    QString text;
    bool hiddenAmountNote = false;  // "Monto exacto oculto por seguridad"
};
// `symbol`: the currency's, in front of the difference.
ConfirmationCase confirmationCase(double difference, const ClosingVisibility& visibility, const QString& symbol);
