#pragma once
// The data of one cash closing as the closing documents read it, and the
// lenient reading rules they share. Builders store amounts as texts with two
// decimals, times as ready texts and lists of maps; the whole map is also
// uploaded as it is, so it keeps its key order.

#include "core/app_error.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

using ClosingReportData = nlohmann::ordered_json;

// A value of the wrong kind in the data map; the message is for the user.
class ClosingReportError : public AppError {
public:
    explicit ClosingReportError(const QString& message) : AppError(message.toStdString()) {}
};

namespace closing_report {

// The map that the test print of the design screen lays out.
ClosingReportData sampleData();

// A value shown as its text: texts as they are, numbers and booleans as
// written, null as an empty text.
QString valueText(const nlohmann::ordered_json& value);
bool isPresent(const nlohmann::ordered_json& map, const char* key);
// The value's text, or `fallback` when the key is missing or null.
QString anyTextOr(const nlohmann::ordered_json& map, const char* key, const QString& fallback);
// As anyTextOr, but the value must be a text when present.
QString textOr(const nlohmann::ordered_json& map, const char* key, const QString& fallback);
// The list under `key`, or null when missing or null; any other kind throws.
const nlohmann::ordered_json* listOf(const nlohmann::ordered_json& map, const char* key);

// The amount reading rule: the value's text ("0" when missing or null) read
// as a decimal number; 0 when it is not one, "1,500.00" included.
double amount(const nlohmann::ordered_json& value);
double amountAt(const nlohmann::ordered_json& map, const char* key);
// "#,##0.00" without a symbol.
QString money(double value);
// amount(), then money().
QString moneyRaw(const nlohmann::ordered_json& value);

}  // namespace closing_report
