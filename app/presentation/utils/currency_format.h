#pragma once
// Amounts on screen, in the business's currency. Documents use
// FormatHelper::money instead.

#include <QString>
#include <QVariant>

// `amount` (a number, a numeric text or anything else) as "#,##0.00", with the
// symbol of `currencyCode` in front when `withSymbol`; an unknown or empty code
// shows the colón's symbol.
QString formatCurrencyForCode(const QString& currencyCode, const QVariant& amount, bool withSymbol = true);
