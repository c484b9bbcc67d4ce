#pragma once
// The low-stock threshold as typed: a decimal whole number with an optional
// sign, blanks around it allowed; anything else, the empty text and numbers
// beyond 64 bits give none (no warning). No bound is applied.

#include <QString>
#include <optional>

std::optional<qint64> parseLowStockThreshold(const QString& text);
// The field's text for a stored threshold: its decimal form, or empty.
QString lowStockThresholdText(const std::optional<qint64>& threshold);
