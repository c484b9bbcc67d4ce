#pragma once
// The currencies the business can work in, and the lookup of a code.

#include <QList>
#include <QString>

struct AppCurrency {
    QString code;    // ISO 4217
    QString symbol;  // written directly before amounts
    QString name;    // Spanish name for the picker

    bool operator==(const AppCurrency&) const = default;
};

namespace AppCurrencies {
// In the order the picker lists them, the colón first.
const QList<AppCurrency>& all();
// The currency of exactly this code (case and blanks count); the colón when
// the code is not in the list.
const AppCurrency& byCode(const QString& code);
}  // namespace AppCurrencies
