#pragma once
// How many of each sub-product one line of a production order makes (one
// dough shaped into several pieces), in the order of the product's list.

#include <QString>
#include <map>
#include <utility>
#include <vector>

using SubProductBreakdown = std::vector<std::pair<QString, double>>;
// By product id.
using SubProductBreakdowns = std::map<qint64, SubProductBreakdown>;

// The stored form: one JSON object, names in order, reals with their
// fraction ({"Croissant":3.0}).
QString subProductBreakdownJson(const SubProductBreakdown& breakdown);
// Throws std::runtime_error unless the text is such an object.
SubProductBreakdown parseSubProductBreakdown(const QString& json);
