/*
 * Turns the threshold between field text and stored number: " +5 " is read as 5 and written back
 * as "5", while "1.5" gives none.
 */
#include "presentation/screens/settings/inventory/low_stock_threshold.h"

#include <QRegularExpression>

std::optional<qint64> parseLowStockThreshold(const QString& text) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!wholeNumber.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    // The pattern sets no length limit, so 9223372036854775808 gets this far and fails here.
    if (!ok) return std::nullopt;
    return value;
}

QString lowStockThresholdText(const std::optional<qint64>& threshold) {
    return threshold ? QString::number(*threshold) : QString();
}
