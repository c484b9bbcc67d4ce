#pragma once
// What the shift count works out from the expected amounts and the typed
// counts, and the wording of its summary. Nothing here touches a widget.

#include "domain/models/method_amounts.h"
#include "presentation/screens/register/closing/closing_computation.h"
#include "presentation/screens/register/closing/closing_visibility.h"

#include <QString>
#include <functional>

namespace shift_count {

inline constexpr const char* kCash = "Efectivo";

// The rows the count shows: more than a cent either way, and "Efectivo"
// whatever it holds. Hidden methods still count in every total.
MethodAmounts shownRows(const MethodAmounts& expected);

// Counted per expected method, in its order; 0 where nothing was typed.
// Counts typed for a method that is no longer expected are left out.
MethodAmounts counted(const MethodAmounts& expected, const ClosingCounts& counts);

// Counted minus expected, over the expected methods only.
double difference(const MethodAmounts& expected, const ClosingCounts& counts);

// "Diferencia:" of the total section: "OK" below a cent, else the signed
// amount, or "SOBRANTE"/"FALTANTE" when amounts are hidden.
DifferenceText differenceText(double difference, bool cashHidden, const std::function<QString(double)>& money);

// The summary before the close.
struct SummaryCase {
    enum class Box { none, resultHidden, amountHidden, amount };
    QString icon;  // Material icon name
    ClosingTone tone = ClosingTone::primary;
    QString title;
    QString text;
    Box box = Box::none;
    QString amount;  // for Box::amount: "+₡1,250.00", "₡-850.50"
};
SummaryCase summaryCase(double difference, const ClosingVisibility& visibility);

// "₡" and the amount with "," grouping; "+" in front of a surplus, the minus
// of a shortage after the symbol.
QString summaryAmount(double difference);

}  // namespace shift_count
