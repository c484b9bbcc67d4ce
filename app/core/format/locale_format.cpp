#include "core/format/locale_format.h"

#include <QLocale>

namespace {

struct Piece {
    bool literal;
    QString text;
};

// One run of a pattern letter, as a Qt field or as the finished text for
// fields Qt has not (or whose text Qt would get wrong).
Piece qtField(QChar letter, qsizetype count, const QDateTime& moment, const QLocale& locale) {
    const QString run(count, letter);
    switch (letter.unicode()) {
        case u'y':
            return Piece{false, count == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy")};
        case u'M':
        case u'L':
            return Piece{false, QString(std::min<qsizetype>(count, 4), QChar(u'M'))};
        case u'd':
            return Piece{false, QString(std::min<qsizetype>(count, 2), QChar(u'd'))};
        case u'E':
            return Piece{false, count >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd")};
        case u'H':
        case u'm':
        case u's':
            return Piece{false, QString(std::min<qsizetype>(count, 2), letter)};
        case u'h': {
            // A 12-hour field needs no day-period of Qt's own: the text for "a"
            // comes from the locale below.
            const int hour = moment.time().hour() % 12 == 0 ? 12 : moment.time().hour() % 12;
            return Piece{true, count >= 2 ? QStringLiteral("%1").arg(hour, 2, 10, QChar(u'0')) : QString::number(hour)};
        }
        case u'S':
            return Piece{true, QStringLiteral("%1").arg(moment.time().msec(), 3, 10, QChar(u'0')).left(count)};
        case u'a':
            return Piece{true, moment.time().hour() < 12 ? locale.amText() : locale.pmText()};
        default:
            return Piece{true, run};
    }
}

}  // namespace

namespace LocaleFormat {

QString number(double value, int decimals, const QString& locale) {
    QLocale shop(locale);
    shop.setNumberOptions(shop.numberOptions() & ~QLocale::OmitGroupSeparator);
    return shop.toString(value, 'f', decimals);
}

QString wholeNumber(qint64 value, const QString& locale) {
    QLocale shop(locale);
    shop.setNumberOptions(shop.numberOptions() & ~QLocale::OmitGroupSeparator);
    return shop.toString(value);
}

QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / 1048576.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" MB");
}

QString date(const QDateTime& moment, const QString& pattern, const QString& locale) {
    const QLocale shop(locale);
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // '' is a quote; 'text' is literal text.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                text.append(u'\'');
                i += 2;
                continue;
            }
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            text.append(pattern.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if (!c.isLetter() || c.unicode() > 0x7f) {
            text.append(c);
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern.at(i + count) == c) ++count;
        const Piece piece = qtField(c, count, moment, shop);
        // Each field on its own, so that no literal text goes through Qt's
        // own quoting rules.
        text += piece.literal ? piece.text : shop.toString(moment, piece.text);
        i += count;
    }
    return text;
}

QString isoText(const QDateTime& moment) {
    const bool utc = moment.timeSpec() == Qt::UTC;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString());
}

}  // namespace LocaleFormat
