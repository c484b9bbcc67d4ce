/*
 * Plain functions that decide what the production dialogs show and accept, without widgets or
 * state. An empty optional means that a step or a confirmation is refused. Quantities and
 * breakdown values differ at zero: a quantity must stay above it, while a breakdown value may
 * reach it and is dropped on confirming. The picker's list and its create row share one normalised
 * query, so they agree.
 */
#include "presentation/screens/production/widgets/production_dialog_rules.h"

#include "core/format/real_text.h"
#include "domain/production/production_numbers.h"

#include <cmath>

namespace production_dialogs {

double quantityStep(bool allowFraction) { return allowFraction ? 0.5 : 1.0; }

QString initialQuantityText(double quantity, bool allowFraction) {
    // Without fractions the value is cut, not rounded: 2.7 gives 2.
    return allowFraction ? realText(quantity) : QString::number(qint64(std::trunc(quantity)));
}

QString steppedQuantityText(double quantity, bool allowFraction) {
    return allowFraction ? formatProductionQuantity(quantity) : QString::number(qint64(std::trunc(quantity)));
}

// Only unreadable text falls back to the initial value; a number that reads is returned without a
// range check.
double currentQuantity(const QString& text, double initial) { return parseProductionNumber(text).value_or(initial); }

std::optional<double> stepQuantity(double current, double step, bool up) {
    // From 0.5, a step of 0.5 down gives 0 and is refused; from 1 it gives 0.5.
    const double next = up ? current + step : current - step;
    if (next > 0) return next;
    return std::nullopt;
}

std::optional<double> confirmableQuantity(const QString& text) {
    const std::optional<double> value = parseProductionNumber(text);
    if (value && *value > 0) return value;
    return std::nullopt;
}

// The result has the order and length of the names; initial entries for unlisted names are left
// out, and the first of several with the same name wins.
SubProductBreakdown openingBreakdown(const QStringList& names, const std::optional<SubProductBreakdown>& initial) {
    SubProductBreakdown values;
    for (const QString& name : names) {
        double value = 0;
        if (initial)
            for (const auto& [given, quantity] : *initial)
                if (given == name) {
                    value = quantity;
                    break;
                }
        values.emplace_back(name, value);
    }
    return values;
}

std::optional<double> stepBreakdownValue(double current, double step, bool up) {
    const double next = up ? current + step : current - step;
    if (next >= 0) return next;
    return std::nullopt;
}

double breakdownTotal(const SubProductBreakdown& values) {
    double total = 0;
    for (const auto& entry : values) total += entry.second;
    return total;
}

SubProductBreakdown confirmedBreakdown(const SubProductBreakdown& values) {
    SubProductBreakdown kept;
    for (const auto& entry : values)
        if (entry.second > 0) kept.push_back(entry);
    return kept;
}

QString breakdownValueText(double value) { return formatProductionQuantity(value); }

QString pickerQuery(const QString& searchText) { return searchText.trimmed().toLower(); }

std::vector<ProductModel> pickerMatches(const std::vector<ProductModel>& catalogue, const QString& searchText,
                                        const QSet<qint64>& excludeIds) {
    const QString query = pickerQuery(searchText);
    std::vector<ProductModel> matches;
    for (const ProductModel& product : catalogue) {
        if (excludeIds.contains(product.id)) continue;
        // An id matches from its start only: the query 12 finds 12 and 120, but 312 only if its
        // name contains 12.
        if (!query.isEmpty() && !product.name.toLower().contains(query) &&
            !QString::number(product.id).startsWith(query))
            continue;
        matches.push_back(product);
    }
    return matches;
}

QString pickerCreateText(const QString& searchText) {
    const QString query = pickerQuery(searchText);
    if (query.isEmpty()) return QStringLiteral("No existe — crear producto nuevo");
    return QStringLiteral("No existe \"") + query + QStringLiteral("\" — crear producto nuevo");
}

}  // namespace production_dialogs
