/*
 * Checks the rules that decide what a closing shows: what is hidden from whom, how a difference is
 * worded and toned, which confirmation is asked and how a typed amount is grouped. The tests call
 * plain functions with tables of cases and need no database, window or clock. The visibility
 * worked out in the first test is what the confirmation takes as input in the third, while the
 * difference line takes a plain flag for hiding.
 */
#include "presentation/screens/register/closing/closing_visibility.h"
#include "domain/models/general_settings_model.h"
#include "presentation/screens/register/widgets/currency_input_formatter.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {
// differenceText puts the sign in front of what this returns, as in -₡0.01, so the currency sign
// belongs here and the plus or minus does not.
QString colones(double amount) { return QStringLiteral("₡") + groupedAmount(amount); }
}  // namespace

// Amounts are hidden when master and cash are both on, the indicator when master and indicator
// are. The user admin and a reveal lift both. The name is compared by exact case, so "Admin" is
// treated like maria, and so is nobody logged in.
TEST(ClosingVisibility, HidingMatrix) {
    const struct {
        const char* user;  // "" for nobody logged in
        // master is showCurrentSaleData. With it off, the two hiding settings have no effect, as
        // the fifth case shows.
        bool master, cash, indicator, revealed;
        bool hideData, hideIndicator;
    } cases[] = {
        {"maria", true, true, false, false, true, false},  {"Admin", true, true, true, false, true, true},
        {"admin", true, true, true, false, false, false},  {"maria", true, true, true, true, false, false},
        {"maria", false, true, true, false, false, false}, {"maria", true, false, true, false, false, true},
        {"", true, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        GeneralSettingsModel settings;
        settings.showCurrentSaleData = c.master;
        settings.hideCashInClosing = c.cash;
        settings.hideClosingIndicator = c.indicator;
        const std::optional<QString> user =
            *c.user ? std::optional<QString>(QString::fromLatin1(c.user)) : std::nullopt;
        const ClosingVisibility v = closingVisibility(user, &settings, c.revealed);
        EXPECT_EQ(v.hideSensitiveData, c.hideData) << c.user << c.master << c.cash << c.indicator << c.revealed;
        EXPECT_EQ(v.hideIndicator, c.hideIndicator) << c.user << c.master << c.cash << c.indicator << c.revealed;
    }
    // Settings not loaded hide nothing.
    const ClosingVisibility none = closingVisibility(QStringLiteral("maria"), nullptr, false);
    EXPECT_FALSE(none.hideSensitiveData || none.hideIndicator);
}

// A row tolerates a difference of one cent and the total does not: 10.01 against 10 is OK in the
// row but +₡0.01 in the total, while 10.009 is OK in both. In binary 10.01 - 10 falls just under
// 0.01, so the total cannot rest on a plain comparison with 0.01. A count of 0 leaves the row
// without a mark, yet the total still shows -₡10.00.
TEST(ClosingVisibility, RowIndicatorsAndTheDifferenceLine) {
    const struct {
        double counted, expected;
        const char* row;  // "" for no mark
        const char* total;
        bool rowSuccess;
    } cases[] = {
        {10.01, 10, "OK", "+₡0.01", true},   {10.009, 10, "OK", "OK", true},
        {9.99, 10, "OK", "-₡0.01", true},    {2510.5, 10, "(+2,500.50)", "+₡2,500.50", true},
        {5, 10, "(-5.00)", "-₡5.00", false}, {0, 10, "", "-₡10.00", true},
    };
    for (const auto& c : cases) {
        const std::optional<RowIndicator> mark = rowIndicator(c.counted, c.expected);
        EXPECT_EQ(mark ? mark->text : QString(), QString::fromUtf8(c.row)) << c.counted;
        // The case without a mark has no tone to compare, so its rowSuccess is not read.
        if (mark) {
            EXPECT_EQ(mark->tone == ClosingTone::success, c.rowSuccess) << c.counted;
        }
        EXPECT_EQ(differenceText(c.counted - c.expected, false, colones).text, QString::fromUtf8(c.total)) << c.counted;
    }
    // With the flag on, the line gives the direction and withholds the amount. A difference below
    // one cent is neither surplus nor shortage and keeps the primary tone.
    EXPECT_EQ(differenceText(12, true, colones).text, "SOBRANTE");
    EXPECT_EQ(differenceText(-12, true, colones).text, "FALTANTE");
    EXPECT_EQ(differenceText(0.004, true, colones).tone, ClosingTone::primary);
}

// With the indicator hidden the question stays neutral even when 40 are missing, or the dialog
// would give away what the screen withholds. With just the amounts hidden the title names the
// direction and the note is set. With nothing hidden the title carries the amount without its
// sign, so -1025.5 reads ₡1,025.50.
TEST(ClosingVisibility, ConfirmationCases) {
    const ClosingVisibility open{false, false};
    const ClosingVisibility hiddenData{true, false};
    const ClosingVisibility hiddenMark{true, true};
    const struct {
        double difference;
        ClosingVisibility visibility;
        const char* icon;
        ClosingTone tone;
        const char* title;
        bool note;
    } cases[] = {
        {-40, hiddenMark, "lock", ClosingTone::primary, "¿Deseas cerrar la caja actual?", false},
        {0.004, open, "lock", ClosingTone::primary, "¿Deseas cerrar la caja actual?", false},
        {12.5, hiddenData, "attach_money", ClosingTone::success, "Sobrante detectado", true},
        {12.5, open, "attach_money", ClosingTone::success, "Sobrante de ₡12.50", false},
        {-25.5, hiddenData, "warning", ClosingTone::error, "Faltante detectado", true},
        {-1025.5, open, "warning", ClosingTone::error, "Faltante de ₡1,025.50", false},
    };
    for (const auto& c : cases) {
        const ConfirmationCase shown = confirmationCase(c.difference, c.visibility, QStringLiteral("₡"));
        EXPECT_EQ(shown.icon, c.icon) << c.title;
        EXPECT_EQ(shown.tone, c.tone) << c.title;
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.hiddenAmountNote, c.note) << c.title;
    }
    // The neutral question does not say that something is withheld, so the text has to send the
    // user to the printed report for the result.
    EXPECT_TRUE(confirmationCase(-40, hiddenMark, QStringLiteral("₡"))
                    .text.endsWith("El resultado del cierre se mostrará en el comprobante "
                                   "impreso."));
    EXPECT_TRUE(confirmationCase(-25.5, open, QStringLiteral("₡"))
                    .text.endsWith("¿Deseas cerrar la caja con este faltante registrado?"));
}

// Text that is not a number is refused by giving back the text before, so 1.2.3 stays 1.2.
// Accepted text loses its commas and is grouped again, which turns 12,34,5 into 12,345. The
// decimals stay as typed, with a trailing point or four digits.
TEST(CurrencyInputFormatterTest, EditRule) {
    const struct {
        const char* before;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"250000", "2500000", "2,500,000"},
        {"2,500", "2,500.5", "2,500.5"},
        {"2,500", "2,500.", "2,500."},
        {"1.2", "1.2.3", "1.2"},
        {"5", "", ""},
        {"1,500", "1,500", "1,500"},
        {"", "12,34,5", "12,345"},
        {"1", "1500", "1,500"},
        {"0.1", "0.1234", "0.1234"},
    };
    for (const auto& c : cases) {
        const TextFieldValue before{QString::fromLatin1(c.before), 0};
        const TextFieldValue result =
            CurrencyInputFormatter::formatEditUpdate(before, {QString::fromLatin1(c.typed), 1});
        EXPECT_EQ(result.text, QString::fromLatin1(c.shown)) << c.typed;
    }
    // The cursor moves from 2 to 5, the end of "2,500". Following the digit it stood behind would
    // have given 3.
    EXPECT_EQ(CurrencyInputFormatter::formatEditUpdate({"", 0}, {"2500", 2}).cursor, 5);
}
