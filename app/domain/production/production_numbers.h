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
// A quantity on printed tickets: whole numbers grouped by "." (1.500), any
// other with one decimal, ties away from zero (2.25 gives 2.3), or with as
// many as it takes not to read as zero (0.04, 0.012 gives 0.01).
QString formatBareQuantity(double value);
