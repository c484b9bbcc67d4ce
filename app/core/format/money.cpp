/*
 * Turns stored doubles into whole cents and compares them with half a cent of tolerance, so
 * amounts that differ only by binary fractions count as equal.
 */
#include "core/format/money.h"

#include "core/format/format_helper.h"

#include <cmath>

namespace Money {

namespace {
// Differences under half a cent count as none.
constexpr double kHalfCent = 0.005;
}  // namespace

double roundToCents(double amount) { return double(toCents(amount)) / 100.0; }

qint64 toCents(double amount) { return qint64(std::llround(amount * 100.0)); }

qint64 roundToWhole(double value) { return qint64(std::llround(value)); }

bool isZero(double amount) { return std::fabs(amount) < kHalfCent; }

bool same(double a, double b) { return isZero(a - b); }

int compare(double a, double b) {
    // Equality is settled first, so 10.004 against 10 gives 0 and not 1.
    if (same(a, b)) return 0;
    return a < b ? -1 : 1;
}

// Negated because a comparison with NaN is false, which makes NaN come out as above.
bool isAboveMax(double amount) { return !(std::fabs(amount) < kMaxAmount + kHalfCent); }

QString aboveMaxMessage(const QString& symbol) {
    return QStringLiteral("El monto no puede ser mayor a %1.").arg(FormatHelper::money(kMaxAmount, symbol));
}

}  // namespace Money
