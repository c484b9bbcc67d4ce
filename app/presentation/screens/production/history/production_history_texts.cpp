/*
 * Turns one order into the strings and the status that a history card shows. The functions keep no
 * state and read just the order and the product names passed in; an absent or empty optional value
 * gives an empty text or a shorter one.
 */
#include "presentation/screens/production/history/production_history_texts.h"

#include "domain/production/production_calibration.h"
#include "domain/production/production_numbers.h"

namespace production_history {

using namespace production_orders;

QStringList itemLines(const ProductionOrderWithItems& order, const ProductNames& names) {
    QStringList lines;
    for (const ProductionOrderItem& item : order.items) {
        // Stops at the limit that moreItemsText() subtracts, so the lines and the "más" count add
        // up to the whole order.
        if (lines.size() == kShownItems) break;
        lines << formatProductionQuantity(item.quantity) + QLatin1Char(' ') +
                     capitalizeFirst(productNameFor(names, item.productId));
    }
    return lines;
}

QString moreItemsText(const ProductionOrderWithItems& order) {
    // Six items give 6 - 4 = 2 and "y 2 más..."; three give -1, which counts as nothing more.
    const int more = int(order.items.size()) - kShownItems;
    if (more <= 0) return {};
    return QStringLiteral("y ") + QString::number(more) + QStringLiteral(" más...");
}

QString calculatedText(const ProductionOrder& order) {
    return QStringLiteral("Calculado: ") + kgText(order.calculatedKg, 3);
}

QString recommendedText(const ProductionOrder& order) {
    return QStringLiteral("Recomendado: ") + kgText(order.recommendedKg, 2);
}

QString notesText(const ProductionOrder& order) {
    if (!order.notes || order.notes->isEmpty()) return {};
    return QStringLiteral("“") + *order.notes + QStringLiteral("”");
}

HistoryStatus historyStatus(const ProductionOrder& order) {
    // A missing result matches none of the three words, so it ends as pending together with
    // unknown words.
    const QString result = order.result.value_or(QString());
    const auto withKg = [](QString text, const std::optional<double>& kg) {
        // Without a recorded figure the word stands alone, with no empty parentheses.
        if (kg) text += QStringLiteral(" (") + defaultNumberText(*kg) + QStringLiteral(" kg)");
        return text;
    };
    if (result == QLatin1String("justa"))
        return {QStringLiteral("check_circle"), StatusTone::success, QStringLiteral("Justa")};
    if (result == QLatin1String("sobro"))
        return {QStringLiteral("arrow_upward"), StatusTone::warning, withKg(QStringLiteral("Sobró"), order.leftoverKg)};
    if (result == QLatin1String("falto"))
        return {QStringLiteral("arrow_downward"), StatusTone::error, withKg(QStringLiteral("Faltó"), order.shortageKg)};
    return {QStringLiteral("hourglass_empty"), StatusTone::muted, QStringLiteral("Pendiente de revisión")};
}

}  // namespace production_history
