#include "presentation/utils/currency_format.h"

#include "core/format/format_helper.h"
#include "domain/models/app_currency.h"

QString formatCurrencyForCode(const QString& currencyCode, const QVariant& amount, bool withSymbol) {
    return FormatHelper::money(amount, withSymbol ? AppCurrencies::byCode(currencyCode).symbol : QString());
}
