#pragma once
// The rules of the small production dialogs, apart from their widgets:
// steps, field texts, what may be confirmed, and what the product picker lists.

#include "domain/models/product_model.h"
#include "domain/production/sub_product_breakdown.h"

#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

namespace production_dialogs {

// 0.5 with fractions, else 1.
double quantityStep(bool allowFraction);
// The quantity field as it opens: with fractions the plain real (1.0, 2.5),
// else the whole part.
QString initialQuantityText(double quantity, bool allowFraction);
// After a step: with fractions no decimals when whole (2), else the plain
// real (1.5); without fractions the whole part.
QString steppedQuantityText(double quantity, bool allowFraction);
// The field's value, or `initial` when it does not read.
double currentQuantity(const QString& text, double initial);
// One step from `current`, applied only when the result is above 0.
std::optional<double> stepQuantity(double current, double step, bool up);
// What "Agregar" returns: the text read as a number above 0, or nothing.
std::optional<double> confirmableQuantity(const QString& text);

// One value per listed name, from `initial` by name, else 0.
SubProductBreakdown openingBreakdown(const QStringList& names, const std::optional<SubProductBreakdown>& initial);
// One step, applied only when the result is not below 0.
std::optional<double> stepBreakdownValue(double current, double step, bool up);
double breakdownTotal(const SubProductBreakdown& values);
// Only the values above 0, in list order.
SubProductBreakdown confirmedBreakdown(const SubProductBreakdown& values);
// Values and totals on screen: 3, 2.5.
QString breakdownValueText(double value);

// The query as the picker searches and shows it: trimmed, lower case.
QString pickerQuery(const QString& searchText);
// In catalogue order, minus the excluded, whose lower-case name contains the
// query or whose id begins with it; all of them for an empty query.
std::vector<ProductModel> pickerMatches(const std::vector<ProductModel>& catalogue, const QString& searchText,
                                        const QSet<qint64>& excludeIds);
// The row offered when nothing matches.
QString pickerCreateText(const QString& searchText);

}  // namespace production_dialogs
