/*
 * Takes the currency code from the settings, looks up its symbol and leaves the number to
 * FormatHelper::money. The variants with a ProviderRef watch the settings, while the Read ones use
 * the notifier they are given without subscribing.
 */
#include "presentation/utils/currency_format.h"

#include "core/format/format_helper.h"
#include "core/providers/provider_ref.h"
#include "domain/models/app_currency.h"
#include "presentation/providers/settings/general_settings_providers.h"

namespace {
// The value is null while the state holds no settings, and colones are assumed. A record's code is
// passed on unchanged, even when empty.
QString currencyCodeOf(const GeneralSettingsNotifier& settings) {
    const GeneralSettingsModel* record = settings.state().value();
    return record ? record->currencyCode : QStringLiteral("CRC");
}
}  // namespace

QString formatCurrencyForCode(const QString& currencyCode, const QVariant& amount, bool withSymbol) {
    // An empty symbol is how the number alone is asked for.
    return FormatHelper::money(amount, withSymbol ? AppCurrencies::byCode(currencyCode).symbol : QString());
}

QString formatCurrency(ProviderRef& ref, const QVariant& amount, bool withSymbol) {
    return formatCurrencyForCode(currencyCodeOf(ref.watch(generalSettingsProvider)), amount, withSymbol);
}

QString formatCurrency(ProviderRef& ref, const ProviderHandle<GeneralSettingsNotifier>& settings,
                       const QVariant& amount, bool withSymbol) {
    return formatCurrencyForCode(currencyCodeOf(ref.watch(settings)), amount, withSymbol);
}

QString currencySymbolRead(const GeneralSettingsNotifier& settings) {
    return AppCurrencies::byCode(currencyCodeOf(settings)).symbol;
}

QString formatCurrencyRead(const GeneralSettingsNotifier& settings, double amount) {
    return formatCurrencyForCode(currencyCodeOf(settings), amount);
}
