#pragma once
// The one rule for amounts: they are doubles as stored, so sums carry binary
// fractions (1250.35 + 10.10 is 1260.4499…). Every rounding of an amount goes
// through `roundToCents` and every comparison through the cent helpers, which
// allow half a cent either way.

#include <QString>
#include <QtGlobal>

namespace Money {

// To the nearest cent, halves away from zero, on the double's own value.
double roundToCents(double amount);
// The amount in whole cents, rounded as `roundToCents`.
qint64 toCents(double amount);
// To the nearest whole number, halves away from zero (33.5 gives 34, -12.5
// gives -13): the figures shown without decimals, such as margins.
qint64 roundToWhole(double value);

// Whether the amount is less than half a cent away from zero.
bool isZero(double amount);
// Whether the two amounts are less than half a cent apart.
bool same(double a, double b);
// -1, 0 or 1: `a` below, equal to (within half a cent) or above `b`.
int compare(double a, double b);

// The largest amount a money field of the register takes: a typo of a few
// extra digits is refused before it reaches a total.
inline constexpr double kMaxAmount = 999999999.99;
// Whether a typed amount is above `kMaxAmount` by half a cent or more, in
// either sign; what is not a finite number counts as above.
bool isAboveMax(double amount);
// The Spanish refusal, with the shop's currency symbol in front of the
// largest amount ("El monto no puede ser mayor a ₡999,999,999.99.").
QString aboveMaxMessage(const QString& symbol);

}  // namespace Money
