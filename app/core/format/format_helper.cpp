/*
 * Turns loosely typed values into money texts with fixed separators. amountOf() reduces a QVariant
 * to a finite double, groupedAmount() rounds and writes it, and money() joins the two behind the
 * symbol. No locale is consulted.
 */
#include "core/format/format_helper.h"

#include <QMetaType>
#include <cmath>

namespace {
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// Expects bare digits without a sign. A comma goes in wherever a multiple of three digits remains:
// "1234567" gets one with six left and one with three, giving "1,234,567".
QString grouped(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}
}  // namespace

double FormatHelper::amountOf(const QVariant& value) {
    double amount = 0;
    if (isNumber(value)) {
        amount = value.toDouble();
    } else if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Commas go wherever they stand, so "1,234.5" reads as 1234.5 and "1,5" as 15.
        const double parsed = value.toString().remove(u',').trimmed().toDouble(&ok);
        if (ok) amount = parsed;
    }
    // Infinity and NaN stand for no amount that could be shown.
    return std::isfinite(amount) ? amount : 0;
}

QString FormatHelper::groupedAmount(double amount) {
    if (!std::isfinite(amount)) amount = 0;
    const double magnitude = std::fabs(amount);
    double whole = std::floor(magnitude);
    double cents = std::round((magnitude - whole) * 100);
    // Rounding can fill the whole unit: 1.999 gives 1 and 100 cents, which must carry to 2.00.
    if (cents >= 100) {
        whole += 1;
        cents = 0;
    }
    const QString text = grouped(QString::number(whole, 'f', 0)) + u'.' +
                         QStringLiteral("%1").arg(static_cast<int>(cents), 2, 10, QChar(u'0'));
    return amount < 0 ? u'-' + text : text;
}

QString FormatHelper::plainMoney(double amount, const QString& symbol) {
    QString text = groupedAmount(amount);
    text.remove(QLatin1Char(','));
    return symbol + text;
}

QString FormatHelper::money(const QVariant& value, const QString& symbol) {
    return symbol + groupedAmount(amountOf(value));
}
