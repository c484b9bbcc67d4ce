/*
 * Pins the exact texts for money, numbers and dates. There are three money paths with different
 * rules: formatCurrencyForCode picks the symbol from a currency code, FormatHelper::money takes
 * the symbol itself, and plainAmount leaves out the grouping. LocaleFormat writes numbers and
 * dates in the shop's locale, with a decimal comma where the money texts have a point.
 */
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "presentation/utils/currency_format.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {
// The amount is a QVariant because numbers, texts, booleans and missing values all have to give a
// text.
struct MoneyCase {
    QVariant amount;
    QString code;
    bool withSymbol;
    QString expected;
};
}  // namespace

TEST(CurrencyFormat, AmountsOnScreen) {
    // Commas in a text are dropped as grouping, so "1.234,5" is read as 1.2345 and shows 1.23.
    // Rounding follows the stored binary value: 0.125 is an exact half and goes up to 0.13, while
    // 2.675 is stored slightly below and gives 2.67. A boolean counts as no amount, and a code
    // that is not matched exactly, such as "usd", falls back to ₡.
    const QList<MoneyCase> cases = {
        {1234.5, "CRC", true, "₡1,234.50"},
        {0, "CRC", true, "₡0.00"},
        {1000000, "CRC", true, "₡1,000,000.00"},
        {-5, "USD", true, "$-5.00"},
        {-5, "USD", false, "-5.00"},
        {QStringLiteral("1,234.5"), "CRC", true, "₡1,234.50"},
        {QStringLiteral(" 12.5 "), "CRC", false, "12.50"},
        {QStringLiteral("abc"), "CRC", true, "₡0.00"},
        {QStringLiteral(""), "CRC", true, "₡0.00"},
        {QVariant(), "CRC", true, "₡0.00"},
        {true, "CRC", true, "₡0.00"},
        {QStringLiteral("1.234,5"), "CRC", true, "₡1.23"},
        {0.125, "CRC", true, "₡0.13"},
        {2.675, "CRC", true, "₡2.67"},
        {99.995, "CRC", true, "₡100.00"},
        {-1234567.891, "EUR", true, "€-1,234,567.89"},
        {qint64(42), "PAB", true, "B/.42.00"},
        {1e21, "CRC", false, "1,000,000,000,000,000,000,000.00"},
        {10, "usd", true, "₡10.00"},
        {10, "", true, "₡10.00"},
        {10, "XYZ", true, "₡10.00"},
    };
    for (const MoneyCase& c : cases)
        EXPECT_EQ(formatCurrencyForCode(c.code, c.amount, c.withSymbol), c.expected)
            << c.amount.toString().toStdString() << " " << c.code.toStdString();
}

TEST(FormatHelper, MoneyOnDocuments) {
    EXPECT_EQ(FormatHelper::money(1234.5, "₡"), "₡1,234.50");
    EXPECT_EQ(FormatHelper::money(QStringLiteral("1,234.5"), "$"), "$1,234.50");
    EXPECT_EQ(FormatHelper::money(-3), "-3.00");
    EXPECT_EQ(FormatHelper::money(1000000), "1,000,000.00");
    EXPECT_EQ(FormatHelper::money(QVariant(), "₡"), "₡0.00");
    EXPECT_EQ(FormatHelper::money(QStringLiteral("abc")), "0.00");
    // "inf" can be read as a number, but an infinite amount has to print as zero like any other
    // unusable text.
    EXPECT_EQ(FormatHelper::money(QStringLiteral("inf")), "0.00");
}

TEST(FormatHelper, PlainAmountsWithoutGrouping) {
    // The prefix goes in front of the sign, so -500 with "$" is "$-500.00". An amount that rounds
    // to zero loses its minus: -0.004 gives "$0.00".
    const struct {
        double amount;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {-500, "$", "$-500.00"}, {500, "- $", "- $500.00"}, {1234567.891, "+ $", "+ $1234567.89"},
        {2.675, "", "2.67"},     {0.005, "$", "$0.01"},     {-0.004, "$", "$0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHelper::plainAmount(c.amount, QString::fromUtf8(c.prefix)), QString::fromUtf8(c.expected))
            << c.amount;
}

TEST(LocaleFormat, ShopLocaleNumbersAndDates) {
    // The shop's locale groups digits and splits "p. m." with a no-break space; an ordinary space
    // looks the same but would not match.
    const QString nbsp = QString(QChar(0x00a0));
    EXPECT_EQ(LocaleFormat::number(1234567.891), "1" + nbsp + "234" + nbsp + "567,89");
    EXPECT_EQ(LocaleFormat::number(5), "5,00");
    EXPECT_EQ(LocaleFormat::wholeNumber(150000), "150" + nbsp + "000");

    const QDateTime afternoon(QDate(2024, 1, 5), QTime(13, 45, 7, 250));
    // Five past midnight, because a 12-hour clock must show hour 0 as 12.
    const QDateTime morning(QDate(2024, 3, 10), QTime(0, 5));
    struct DateCase {
        QDateTime moment;
        QString pattern;
        QString expected;
    };
    // Quoted letters are copied as they are, so 'de' is not read as a pattern, and two quotes in a
    // row print one: ''mm'' gives '45'. Case matters too, with MM for the month and mm for the
    // minutes.
    const QList<DateCase> cases = {
        {afternoon, "dd/MM/yyyy hh:mm a", "05/01/2024 01:45 p." + nbsp + "m."},
        {afternoon, "EEEE d MMMM, yyyy • h:mm a", "viernes 5 enero, 2024 • 1:45 p." + nbsp + "m."},
        {afternoon, "dd MMM • HH:mm", "05 ene • 13:45"},
        {morning, "h:mm a", "12:05 a." + nbsp + "m."},
        {afternoon, "yyyy-MM-dd HH:mm:ss.SSS", "2024-01-05 13:45:07.250"},
        {afternoon, "d 'de' MMMM", "5 de enero"},
        {afternoon, "HH'h' ''mm''", "13h '45'"},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(LocaleFormat::date(c.moment, c.pattern), c.expected) << c.pattern.toStdString();
    // The third argument replaces the shop's locale for this call.
    EXPECT_EQ(LocaleFormat::date(afternoon, "dd/MM/yyyy hh:mm a", "en_US"), "05/01/2024 01:45 PM");
}

TEST(LocaleFormat, IsoTexts) {
    // A local time carries no zone mark and a UTC time ends in Z. Milliseconds take three digits
    // in both, so 7 becomes .007.
    EXPECT_EQ(LocaleFormat::isoText(QDateTime(QDate(2024, 1, 5), QTime(13, 45))), "2024-01-05T13:45:00.000");
    EXPECT_EQ(LocaleFormat::isoText(QDateTime(QDate(2024, 1, 5), QTime(19, 45, 1, 7), Qt::UTC)),
              "2024-01-05T19:45:01.007Z");
}
