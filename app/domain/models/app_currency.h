#pragma once
// The currencies the business can work in, and the lookup by code.

#include <QString>
#include <vector>

struct AppCurrency {
    QString code;    // ISO 4217
    QString symbol;  // written before the amount
    QString name;    // Spanish name shown in the picker
};

namespace AppCurrencies {
// In the picker's order, the colón first.
const std::vector<AppCurrency>& all();
// Exact, case-sensitive match; an unknown code gives the colón.
const AppCurrency& byCode(const QString& code);
}  // namespace AppCurrencies
