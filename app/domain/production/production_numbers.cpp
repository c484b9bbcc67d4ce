#include "domain/production/production_numbers.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

std::optional<double> parseProductionNumber(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatProductionQuantity(double value) {
    if (std::isfinite(value) && value == std::trunc(value)) return QString::number(value == 0 ? 0.0 : value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

QString grouped(const QString& digits) {
    QString out;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// `places` decimals of the exact stored value, a tie going away from zero.
QString rounded(double value, int places) {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.60f", std::fabs(value));
    QString digits = QString::fromLatin1(exact);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString kept = digits.left(point) + digits.mid(point + 1, places);  // without the point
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

bool readsAsZero(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

QString formatBareQuantity(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == std::round(value)) {
        if (value == 0) return QStringLiteral("0");
        const QString digits = QString::number(std::fabs(value), 'f', 0);
        return value < 0 ? QLatin1Char('-') + grouped(digits) : grouped(digits);
    }
    QString text = rounded(value, 1);
    // A small quantity (0.012 kg of salt) gets the decimals it needs, never
    // a zero that would leave it out of the dough.
    for (int places = 2; readsAsZero(text) && places <= 17; ++places) text = rounded(value, places);
    if (readsAsZero(text)) return QString::number(value, 'g', QLocale::FloatingPointShortest);
    return text;
}
