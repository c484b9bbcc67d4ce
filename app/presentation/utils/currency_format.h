#pragma once
// Amounts on screen, in the business's currency. Documents use
// FormatHelper::money instead.

#include <QString>
#include <QVariant>

class GeneralSettingsNotifier;
class ProviderRef;
template <class T>
class ProviderHandle;

// `amount` (a number, a numeric text or anything else) as "#,##0.00", with the
// symbol of `currencyCode` in front when `withSymbol`; an unknown or empty code
// shows the colón's symbol.
QString formatCurrencyForCode(const QString& currencyCode, const QVariant& amount, bool withSymbol = true);

// In the currency of the general settings ("CRC" while none are known); the
// screen behind `ref` is rebuilt when the settings change.
QString formatCurrency(ProviderRef& ref, const QVariant& amount, bool withSymbol = true);
// The same for a screen given the settings' handle.
QString formatCurrency(ProviderRef& ref, const ProviderHandle<GeneralSettingsNotifier>& settings,
                       const QVariant& amount, bool withSymbol = true);
// The same without watching, for event handlers; always with the symbol.
QString formatCurrencyRead(const GeneralSettingsNotifier& settings, double amount);
// The symbol of the settings' currency ("₡" while none are known).
QString currencySymbolRead(const GeneralSettingsNotifier& settings);
