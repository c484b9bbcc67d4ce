#pragma once
// Money texts: the pattern "#,##0.00" with "," between thousands and "." before
// exactly two decimals, whatever the application's locale is. Screens reach it
// through formatCurrency; documents call `money` directly.

#include <QString>
#include <QVariant>

class FormatHelper {
public:
    // The amount that a value stands for: a number as it is; a text without its
    // "," read as a decimal number (blanks around it allowed); 0 for anything
    // else, including texts that are not numbers.
    static double amountOf(const QVariant& value);

    // `value` as "#,##0.00" with `symbol` directly in front, before any minus
    // sign ("₡1,234.50", "$-5.00"). Never fails.
    static QString money(const QVariant& value, const QString& symbol = {});

    // `amount` as "#,##0.00". Hundredths are rounded half away from zero on the
    // double's own value, so 2.675 (just below the half) gives 2.67.
    static QString groupedAmount(double amount);

    // `amount` with exactly two decimals and no thousands separator, after
    // `prefix` ("$" gives "$-500.00", "- $" gives "- $500.00", "₡" gives
    // "₡1234.50"). Rounded as `groupedAmount`.
    static QString plainAmount(double amount, const QString& prefix = {});
};
