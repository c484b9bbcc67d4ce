/*
 * Covers the rules for paying off a customer's debt, from the typed amount to the figures on the
 * receipt. The amount is parsed first, then compared with the balance to decide whether the
 * payment can be confirmed, and the payment methods on offer leave out credit. Receipt figures are
 * worked out from the invoice total and the list of payments, so an older receipt can be rebuilt
 * after later payments.
 */
#include "domain/receivables/debt_payment_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace DebtPaymentRules;

TEST(DebtPaymentRules, TheTypedAmount) {
    // Here the comma separates thousands and is dropped. Text that is not wholly a number, "nan"
    // included, gives 0, which the confirm rule then refuses.
    const std::pair<const char*, double> cases[] = {
        {"1,500.50", 1500.5}, {" 20 ", 20.0}, {"", 0.0}, {"abc", 0.0}, {"12abc", 0.0}, {"0.004", 0.004}, {"nan", 0.0},
    };
    for (const auto& [text, amount] : cases) EXPECT_DOUBLE_EQ(parseAmount(QString::fromUtf8(text)), amount) << text;
}

TEST(DebtPaymentRules, CreditInAnyFormIsNotOffered) {
    std::vector<PaymentMethodModel> methods;
    qint64 id = 0;
    // Accents and case are ignored and the word may stand anywhere in the name: "Tarjeta de
    // crédito" is left out while "Tarjeta" stays.
    for (const char* name : {"Efectivo", "credito", "CREDITO", "Crédito", "Tarjeta de crédito", "Tarjeta", "SINPE"})
        methods.push_back({++id, QString::fromUtf8(name), true, false});
    std::vector<QString> offered;
    for (const PaymentMethodModel& method : offeredMethods(methods)) offered.push_back(method.name);
    EXPECT_EQ(offered,
              (std::vector<QString>{QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("SINPE")}));
}

TEST(DebtPaymentRules, WhenTheConfirmButtonIsOn) {
    struct Case {
        const char* what;
        bool open;
        bool processing;
        double amount;
        double balance;
        bool enabled;
    };
    // Amounts count to the cent: 1000.004 rounds to the balance of 1000.00 and passes, 1000.01
    // does not, and 0.004 rounds to zero. The last case stays below its balance, so it is the
    // upper limit on amounts that refuses it.
    const Case cases[] = {
        {"part of the balance", true, false, 400, 1000, true},
        {"the whole balance", true, false, 1000, 1000, true},
        {"a fraction under half a cent over", true, false, 1000.004, 1000, true},
        {"above the balance", true, false, 1000.01, 1000, false},
        {"rounds to nothing", true, false, 0.004, 1000, false},
        {"nothing typed", true, false, 0, 1000, false},
        {"no register open", false, false, 400, 1000, false},
        {"a payment under way", true, true, 400, 1000, false},
        {"above the largest amount", true, false, 1.0e14, 2.0e14, false},
    };
    for (const Case& c : cases) EXPECT_EQ(canConfirm(c.open, c.processing, c.amount, c.balance), c.enabled) << c.what;
    EXPECT_TRUE(exceedsBalance(1000.01, 1000));
    EXPECT_FALSE(exceedsBalance(1000, 1000));
}

TEST(DebtPaymentRules, EachReceiptTellsItsOwnPaymentsStory) {
    const QDateTime day(QDate(2026, 3, 2), QTime(9, 0));
    // An advance, then two payments; the last two in the same second.
    const std::vector<PaidEntry> paid = {{12, day.addSecs(60), 250.0}, {3, day, 300.0}, {11, day.addSecs(60), 200.0}};
    struct Case {
        PaidEntry payment;
        ReceiptFigures figures;
    };
    // Payments are ordered by time and then by id, whatever their place in the list: 3, 11, 12.
    // The balance therefore runs 1000 - 300 = 700, 700 - 200 = 500, 500 - 250 = 250, and each
    // receipt starts where the one before it ended.
    const Case cases[] = {
        {paid[1], {1000.0, 300.0, 700.0}},
        {paid[2], {700.0, 200.0, 500.0}},
        {paid[0], {500.0, 250.0, 250.0}},
    };
    for (const Case& c : cases) {
        const ReceiptFigures figures = receiptFigures(1000.0, paid, c.payment);
        EXPECT_DOUBLE_EQ(figures.previousBalance, c.figures.previousBalance) << c.payment.id;
        EXPECT_DOUBLE_EQ(figures.amountPaid, c.figures.amountPaid) << c.payment.id;
        EXPECT_DOUBLE_EQ(figures.remainingBalance, c.figures.remainingBalance) << c.payment.id;
    }
}

}  // namespace
