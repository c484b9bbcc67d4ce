/*
 * Reads typed production quantities and formats them for screens and tickets. The ticket format
 * works on decimal digits as text: it picks the number of decimals, rounds, trims zeros and groups
 * thousands, in that order.
 */
#include "domain/production/production_numbers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>

std::optional<double> parseProductionNumber(const QString& text) {
    QString plain = text;
    // The comma is never a thousands mark here: "1,500" reads as 1.5.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatProductionQuantity(double value) {
    // Negative zero equals 0 and is replaced by 0.0, so no "-0" appears.
    if (std::isfinite(value) && value == std::trunc(value)) return QString::number(value == 0 ? 0.0 : value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

QString grouped(const QString& digits) {
    QString out;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // The count runs from the right end: in "1500" three digits remain at index 1, giving
        // "1,500".
        if (i > 0 && (count - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// `places` decimals of the exact stored value, a tie going away from zero.
QString rounded(double value, int places) {
    // Enough for the largest double: 309 whole digits, the point, 60 decimals and the terminator.
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.60f", std::fabs(value));
    QString digits = QString::fromLatin1(exact);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString kept = digits.left(point) + digits.mid(point + 1, places);  // without the point
    // For 9.96 with one decimal, kept is "99" and the next digit 6; the carry leaves "00", a 1
    // goes in front, and "100" becomes "10.0".
    if (digits.at(point + 1 + places) >= QLatin1Char('5')) {
        // Carry the one up through the kept digits.
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept[i] == QLatin1Char('9')) kept[i--] = QLatin1Char('0');
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept[i].unicode() + 1);
    }
    const QString text = kept.left(kept.size() - places) + QLatin1Char('.') + kept.right(places);
    const bool zero = kept.count(QLatin1Char('0')) == kept.size();
    return value < 0 && !zero ? QLatin1Char('-') + text : text;
}

}  // namespace

QString formatBareQuantity(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == 0) return QStringLiteral("0");
    // One decimal from 1 up, else as many as two significant digits take:
    // 0.054 kg of salt must not print as 0.1.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // 0.054 has magnitude -2 and gets 3 places; 1234.5 has magnitude 3, and the clamp lifts -2 to
    // 1.
    const int places = value == std::round(value) ? 0 : std::clamp(1 - magnitude, 1, 17);
    QString text = rounded(value, places);
    // Whole numbers are skipped, or 1500 would lose its own zeros.
    if (places > 0)
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // The sign comes off before grouping, which would otherwise count it as a digit and turn -150
    // into "-,150".
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    text = grouped(point < 0 ? text : text.left(point)) + (point < 0 ? QString() : text.mid(point));
    return negative ? QLatin1Char('-') + text : text;
}
