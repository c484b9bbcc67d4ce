/*
 * Pins down the texts that production screens and tickets show: mass type names, order dates and
 * quantities, and also how typed numbers are read back. Date labels depend on the current day, so
 * a manual clock is passed in and the results do not change with the day of the run. Two number
 * formats are kept apart: the bare one rounds and groups thousands, the other writes the double
 * with the digits it needs.
 */
#include "core/clock.h"
#include "domain/production/production_labels.h"
#include "domain/production/production_numbers.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// An identifier without a shop name comes back unchanged. The lookup is case-sensitive, so
// "Salada" is not taken for "salada".
TEST(ProductionLabels, MassTypesHaveTheirShopNames) {
    EXPECT_EQ(massTypeDisplayName(QStringLiteral("danesa")), QStringLiteral("Pasta danesa"));
    EXPECT_EQ(massTypeDisplayName(QStringLiteral("salada")), QStringLiteral("Masa salada"));
    EXPECT_EQ(massTypeDisplayName(QStringLiteral("dulce")), QStringLiteral("Masa dulce"));
    EXPECT_EQ(massTypeDisplayName(QStringLiteral("baguette")), QStringLiteral("Baguette"));
    EXPECT_EQ(massTypeDisplayName(QStringLiteral("integral")), QStringLiteral("integral"));
    EXPECT_EQ(massTypeDisplayName(QStringLiteral("Salada")), QStringLiteral("Salada"));
}

TEST(ProductionLabels, DatesAndTheirRecentDayPrefixes) {
    // Late in the evening, so that a day count from hours would go wrong.
    const ManualClock clock(QDateTime(QDate(2026, 1, 5), QTime(23, 50)));
    // The prefix follows calendar days, not elapsed time: 4 January 23:59 is less than 24 hours
    // before the clock's 5 January 23:50, yet it reads "Ayer". Tomorrow's 00:01 is just eleven
    // minutes ahead and gets no prefix, as do dates three or more days back.
    const struct {
        QDateTime order;
        const char* label;
    } cases[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(0, 5)), "Hoy · 5 Ene 2026"},
        {QDateTime(QDate(2026, 1, 4), QTime(23, 59)), "Ayer · 4 Ene 2026"},
        {QDateTime(QDate(2026, 1, 3), QTime(6, 0)), "Antier · 3 Ene 2026"},
        {QDateTime(QDate(2026, 1, 2), QTime(23, 59)), "2 Ene 2026"},
        {QDateTime(QDate(2026, 1, 6), QTime(0, 1)), "6 Ene 2026"},
        {QDateTime(QDate(2025, 12, 31), QTime(12, 0)), "31 Dic 2025"},
        {QDateTime(QDate(2025, 3, 1), QTime(12, 0)), "1 Mar 2025"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatProductionDateLabel(c.order, clock), QString::fromUtf8(c.label)) << c.label;
    EXPECT_EQ(formatProductionDate(QDateTime(QDate(2026, 3, 1), QTime(8, 0))), QStringLiteral("1 Mar 2026"));
    EXPECT_EQ(formatProductionDate(QDateTime(QDate(2026, 12, 31), QTime(8, 0))), QStringLiteral("31 Dic 2026"));
}

TEST(ProductionNumbers, BareQuantitiesOnTickets) {
    // From one upwards there is at most one decimal, halves go away from zero (2.25 to 2.3, -2.25
    // to -2.3) and a trailing ".0" is dropped, so 9.96 becomes "10". One decimal would turn 0.04
    // into zero, which is why smaller values follow another rule.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1000, "1,000"},
                 {1000.0, "1,000"},
                 {2.25, "2.3"},
                 {0.5, "0.5"},
                 {1234.56, "1,234.6"},
                 {0.04, "0.04"},
                 {-1500, "-1,500"},
                 {12, "12"},
                 {0, "0"},
                 {2500000, "2,500,000"},
                 {1500.5, "1,500.5"},
                 {9.96, "10"},
                 {-2.25, "-2.3"},
                 // Below one: two significant digits, never a rounded-up dose.
                 {0.25, "0.25"},
                 {0.15, "0.15"},
                 {0.012 * 4.5, "0.054"},
                 {0.012, "0.012"},
                 {0.0125, "0.013"},
                 {0.01, "0.01"},
                 {0.0012, "0.0012"},
                 {-0.012, "-0.012"},
                 {0.005, "0.005"},
                 {0.0996, "0.1"}};
    for (const auto& c : cases) EXPECT_EQ(formatBareQuantity(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(ProductionNumbers, TheCommaIsADecimalPointHere) {
    EXPECT_EQ(parseProductionNumber(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(parseProductionNumber(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(parseProductionNumber(QStringLiteral("12")), 12.0);
    // A comma is read as a point, so "1,000.5" has two decimal points and is refused instead of
    // being taken for a thousand.
    for (const char* bad : {"2.5.1", "2,5,1", "", ",", "abc", "1,000.5"})
        EXPECT_FALSE(parseProductionNumber(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(formatProductionQuantity(12), QStringLiteral("12"));
    EXPECT_EQ(formatProductionQuantity(2.5), QStringLiteral("2.5"));
    // The rounding error of the sum stays visible, because this format does not shorten the value.
    EXPECT_EQ(formatProductionQuantity(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
}

}  // namespace
