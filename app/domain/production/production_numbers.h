#pragma once
// Number texts of production. The production fields take "," or "." as the
// decimal point (the bakery types either); the cash screens keep their own
// rule, where "," groups thousands.

#include <QString>
#include <optional>

// The typed text with every "," read as "."; none when it is not one finite
// number ("2.5.1", "", "abc").
std::optional<double> parseProductionNumber(const QString& text);
// An item quantity on screen: 12, 2.5 (no decimals when whole, else the
// shortest exact form).
QString formatProductionQuantity(double value);
// A quantity on printed tickets, thousands grouped by "," (1,500): whole
// numbers as they are, others with one decimal from 1 up and with two
// significant digits below (0.054, 0.25), ties away from zero (2.25 gives
// 2.3), without trailing zeros.
QString formatBareQuantity(double value);
