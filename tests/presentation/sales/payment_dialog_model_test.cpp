/*
 * Runs PaymentDialogModel without any widget, on a clock the tests move by hand. Most checks are
 * rows of one table: each row states a total, the credit settings and the methods, and a function
 * that drives a freshly prepared PaymentModelRun and reads its state, its result and its refusals.
 * A run first loads the methods, shows the content, lets 100 ms pass and makes the first
 * selection, since a confirmation before that is ignored. The tests after the table cover what
 * such a prepared run hides or doesn't need: opening, loading, reading amounts, the status line
 * and the limits on cash received.
 */
#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"
#include "core/manual_timers.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using namespace std::chrono_literals;
using Model = PaymentDialogModel;

// Cases that bring their own list use 4, 5 and 7 for the extra methods, so an id added here should
// avoid those.
constexpr qint64 kCash = 1;
constexpr qint64 kCard = 2;
constexpr qint64 kSinpe = 3;

// The parameters are not in the order of the model's fields: `active` comes before `change` in the
// braces but last here, so that most callers can leave it out. Names go through UTF-8 because some
// carry accents.
PaymentMethodModel method(qint64 id, const char* name, bool change, bool active = true) {
    return {id, QString::fromUtf8(name), active, change};
}

// Only Efectivo gives change, which is what separates "pays back the excess" from "caps the
// amount" in the cases. The order matters as well: navigate(+1) goes from Efectivo to Tarjeta to
// SINPE.
std::vector<PaymentMethodModel> shopMethods() {
    return {method(kCash, "Efectivo", true), method(kCard, "Tarjeta", false), method(kSinpe, "SINPE", false)};
}

// A dialog over a total, its content shown and ready, the first option chosen.
class PaymentModelRun {
public:
    explicit PaymentModelRun(double total, bool credit = false, std::optional<qint64> customer = std::nullopt,
                             std::vector<PaymentMethodModel> methods = shopMethods())
        : model(Model::Setup{total, credit, false, customer}, timers) {
        // Both signals are connected before the model is given anything to do, so no result or
        // refusal of a run can be missed.
        QObject::connect(&model, &Model::finished, [this](const PaymentResult& r) { result = r; });
        QObject::connect(&model, &Model::refused, [this](const QString& text) { refusals << text; });
        model.setMethods(std::move(methods), false);
        model.contentShown();
        // The model becomes ready 100 ms after its content is shown. Without this step the first
        // safeConfirm() of each case would be ignored.
        timers.advance(100ms);
        model.firstSelection();
    }

    // Sets the whole text in one step, so the model never sees the prefixes that real typing would
    // produce.
    void type(const QString& text) { model.setAmountText(text); }
    // Confirms and lets the 2 s of processing, success and fade pass.
    void confirm() {
        // When the model refuses, or only records a partial payment, no result follows and the 2 s
        // simply pass. They also count towards other running timers, such as the 4 s of the adjust
        // message.
        model.safeConfirm();
        timers.advance(2000ms);
    }
    const PaymentEntry* entry(qint64 id) const {
        for (const PaymentEntry& listed : model.entries())
            if (listed.methodId == id) return &listed;
        return nullptr;
    }

    // Declared before the model because the model's constructor is handed it: members are built in
    // this order and destroyed in reverse, so the timers outlive the model.
    ManualTimers timers;
    Model model;
    std::optional<PaymentResult> result;
    QStringList refusals;
};

// Builds an expected entry. A negative `received` leaves that field as PaymentEntry::paid() set
// it, which is what a recorded partial or an advance is compared with. A final payment states it:
// 1000 owed and 1500 handed over is paid(kCash, "Efectivo", 1000, 1500, 500).
PaymentEntry paid(qint64 id, const char* name, double amount, double received = -1, double change = 0.0) {
    PaymentEntry entry = PaymentEntry::paid(id, QString::fromUtf8(name), amount);
    if (received >= 0) entry.receivedAmount = received;
    entry.changeGiven = change;
    return entry;
}

// One row of the table. The fields are filled by position, so a row that needs a customer must
// also state the total and the credit flag, while the defaults cover a plain sale of 1000 with the
// shop's methods.
struct ModelCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Must return void, as ASSERT_ macros leave the enclosing function with a bare return. A
    // failed one ends the function, and with it the case, since nothing runs after it.
    std::function<void(PaymentModelRun&)> check;
    double total = 1000.0;
    bool credit = false;
    std::optional<qint64> customer{};
    std::vector<PaymentMethodModel> methods = shopMethods();
};

class PaymentDialogModelCases : public ::testing::TestWithParam<ModelCase> {};

TEST_P(PaymentDialogModelCases, Runs) {
    const ModelCase& c = GetParam();
    // Each case gets its own model and timers, and a copy of the row's methods, so no state passes
    // from one case to the next.
    PaymentModelRun run(c.total, c.credit, c.customer, c.methods);
    c.check(run);
}

const std::vector<ModelCase> kCases = {
    {"cash_with_change",
     [](PaymentModelRun& r) {
         EXPECT_EQ(r.model.selectedId(), kCash);
         // The field is preset with all that is owed, always shown with two decimals. Text typed
         // later is kept as typed.
         EXPECT_EQ(r.model.amountText(), "1000.00");
         r.type(QStringLiteral("1500"));
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         // The entry's amount is what was owed, not what was handed over: 1500 received for 1000
         // leaves 500 as change.
         EXPECT_EQ(r.result->payments, (std::vector<PaymentEntry>{paid(kCash, "Efectivo", 1000, 1500, 500)}));
         EXPECT_EQ(r.result->totalChange, 500.0);
         EXPECT_FALSE(r.result->customerId);
         EXPECT_EQ(r.result->printReceipt, false);
     }},
    {"no_change_method_caps_and_the_message_goes_after_4_s",
     [](PaymentModelRun& r) {
         // Tarjeta gives no change, so the 1200 typed is cut to the 1000 owed and the text itself
         // is rewritten.
         r.model.selectMethod(kCard, QStringLiteral("Tarjeta"), false);
         r.type(QStringLiteral("1200"));
         EXPECT_EQ(r.model.amountText(), "1000.00");
         EXPECT_EQ(r.model.currentPaidAmount(), 1000.0);
         EXPECT_EQ(r.model.adjustMessage(), QString::fromUtf8(Model::kAdjusted));
         EXPECT_EQ(r.model.status().kind, Model::AmountStatus::adjusted);
         // 3999 ms and then 1 ms more pin the end of the message to exactly 4 s after the amount
         // was adjusted.
         r.timers.advance(3999ms);
         EXPECT_TRUE(r.model.adjustMessage());
         r.timers.advance(1ms);
         EXPECT_FALSE(r.model.adjustMessage());
         // The next change takes it away as well.
         r.type(QStringLiteral("5000"));
         // No time passes between these two amounts, so it is the new text and not the timer that
         // removes the message.
         r.type(QStringLiteral("900"));
         EXPECT_FALSE(r.model.adjustMessage());
         EXPECT_EQ(r.model.currentPaidAmount(), 900.0);
     }},
    {"partial_then_arrow_down_then_confirm_gives_two_entries",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("600"));
         EXPECT_TRUE(r.model.isPartial());
         // With 600 of 1000 typed, confirming only records the entry: nothing is processed and the
         // dialog stays open for the rest.
         r.model.safeConfirm();
         EXPECT_FALSE(r.model.isProcessing());
         EXPECT_EQ(r.model.entries(), (std::vector<PaymentEntry>{paid(kCash, "Efectivo", 600)}));
         EXPECT_EQ(r.model.recordedFor(kCash), 600.0);
         r.model.navigate(+1);
         EXPECT_EQ(r.model.selectedId(), kCard);
         // The next method is preset with what the entries leave: 1000 - 600 = 400.
         EXPECT_EQ(r.model.amountText(), "400.00");
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         // The first entry was recorded as a partial and has no received amount. The second
         // completed the payment, so it carries 400 received and 0 change.
         EXPECT_EQ(r.result->payments,
                   (std::vector<PaymentEntry>{paid(kCash, "Efectivo", 600), paid(kCard, "Tarjeta", 400, 400, 0)}));
     }},
    {"back_to_a_method_with_an_entry_presets_it_and_excludes_it_from_the_rest",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("600"));
         r.model.navigate(+1);  // leaving records 600 on Efectivo
         r.type(QStringLiteral("300"));
         r.model.navigate(-1);  // and 300 on Tarjeta
         EXPECT_EQ(r.model.selectedId(), kCash);
         EXPECT_EQ(r.model.amountText(), "600.00");
         // The entry of the selected method is left out of the sum, since its amount is being
         // edited again: 1000 - 300 on Tarjeta = 700. Counting its own 600 too would leave 100.
         EXPECT_EQ(r.model.remainingAmount(), 700.0);
         EXPECT_EQ(r.model.entries().size(), 2u);
     }},
    {"removing_an_entry_presets_the_new_remaining_amount",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("600"));
         r.model.navigate(+1);
         EXPECT_EQ(r.model.amountText(), "400.00");
         // Efectivo's entry is removed while Tarjeta is selected. The selection stays, but its
         // amount is preset anew, from 400 to the full 1000. Tarjeta's 400 was never recorded, so
         // no entry remains.
         r.model.removePayment(kCash);
         EXPECT_TRUE(r.model.entries().empty());
         EXPECT_EQ(r.model.selectedId(), kCard);
         EXPECT_EQ(r.model.amountText(), "1000.00");
         EXPECT_EQ(r.model.currentPaidAmount(), 1000.0);
     }},
    {"arrows_at_the_ends_change_nothing",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("600"));
         // There is nothing above the first option, so this doesn't count as leaving it: the 600
         // isn't recorded and the text isn't rewritten as "600.00".
         r.model.navigate(-1);
         EXPECT_EQ(r.model.selectedId(), kCash);
         EXPECT_TRUE(r.model.entries().empty());
         EXPECT_EQ(r.model.amountText(), "600");
         r.model.navigate(+1);
         r.model.navigate(+1);
         EXPECT_EQ(r.model.selectedId(), kSinpe);
         // The list doesn't wrap round: one more step down from the last option stays there.
         r.model.navigate(+1);
         EXPECT_EQ(r.model.selectedId(), kSinpe);
     }},
    {"without_efectivo_the_first_method_is_chosen",
     [](PaymentModelRun& r) { EXPECT_EQ(r.model.selectedId(), kCard); },
     1000.0,
     false,
     std::nullopt,
     {method(kCard, "Tarjeta", false), method(7, "Efectivo dólares", true)}},
    {"without_methods_only_the_credit_option_confirms",
     [](PaymentModelRun& r) {
         EXPECT_FALSE(r.model.selectedId());
         // The arrow doesn't reach the credit option from an empty selection, even with credit
         // enabled. Had it done so, the confirmation on the next line would start, because
         // customer 42 is set.
         r.model.navigate(+1);
         r.model.safeConfirm();
         EXPECT_FALSE(r.model.selectedId());
         EXPECT_FALSE(r.model.isProcessing());
         r.model.selectCredit();
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         // A credit without an advance needs no payment method at all, so the result is a single
         // credit entry for the total.
         EXPECT_EQ(r.result->payments, (std::vector<PaymentEntry>{PaymentEntry::credit(1000)}));
         EXPECT_EQ(r.result->customerId, 42);
     },
     1000.0,
     true,
     42,
     {}},
    {"credit_with_an_advance_of_300",
     [](PaymentModelRun& r) {
         // Three steps pass over Efectivo, Tarjeta and SINPE, each preset with the full 1000. A
         // full amount isn't recorded when its method is left; only a partial one is, or the
         // credit below could not come to 700.
         r.model.navigate(+1);
         r.model.navigate(+1);
         r.model.navigate(+1);
         ASSERT_TRUE(r.model.isCreditSelected());
         // On the credit option the field holds the advance, so it starts at zero and not at what
         // is owed.
         EXPECT_EQ(r.model.amountText(), "0.00");
         r.type(QStringLiteral("300"));
         EXPECT_TRUE(r.model.showsAdvanceMethods());
         EXPECT_EQ(r.model.advanceMethodId(), kCash);
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         // The advance comes first, as a payment by its method, and the debt last: 1000 - 300 =
         // 700.
         EXPECT_EQ(r.result->payments,
                   (std::vector<PaymentEntry>{paid(kCash, "Efectivo", 300), PaymentEntry::credit(700)}));
         EXPECT_EQ(r.result->customerId, 42);
         EXPECT_EQ(r.result->totalChange, 0.0);
     },
     1000.0, true, 42},
    {"credit_without_advance_on_another_chip",
     [](PaymentModelRun& r) {
         r.model.selectCredit();
         // Choosing a method for the advance isn't enough to create a payment: with an advance of
         // zero only the credit entry is made.
         r.model.setAdvanceMethod(kCard, QStringLiteral("Tarjeta"));
         r.confirm();
         ASSERT_TRUE(r.result);
         EXPECT_EQ(r.result->payments, (std::vector<PaymentEntry>{PaymentEntry::credit(1000)}));
     },
     1000.0, true, 42},
    {"credit_after_a_recorded_partial_keeps_it_and_joins_the_advance_to_its_method",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("600"));
         r.model.safeConfirm();
         r.model.selectCredit();
         EXPECT_EQ(r.model.remainingAmount(), 400.0);  // "Deuda a registrar"
         r.type(QStringLiteral("100"));
         r.confirm();
         ASSERT_TRUE(r.result);
         // Recorded payment and advance share a method, so they become one entry: 600 + 100 = 700,
         // leaving 1000 - 700 = 300 as debt.
         EXPECT_EQ(r.result->payments,
                   (std::vector<PaymentEntry>{paid(kCash, "Efectivo", 700), PaymentEntry::credit(300)}));
         EXPECT_EQ(r.result->advance(), 700.0);
     },
     1000.0, true, 42},
    {"credit_after_a_partial_with_the_advance_on_another_method",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("600"));
         r.model.safeConfirm();
         r.model.selectCredit();
         r.type(QStringLiteral("150"));
         r.model.setAdvanceMethod(kCard, QStringLiteral("Tarjeta"));
         r.confirm();
         ASSERT_TRUE(r.result);
         // Here the methods differ, so the payments stay apart and the debt is 1000 - 600 - 150 =
         // 250.
         EXPECT_EQ(r.result->payments,
                   (std::vector<PaymentEntry>{paid(kCash, "Efectivo", 600), paid(kCard, "Tarjeta", 150),
                                              PaymentEntry::credit(250)}));
     },
     1000.0, true, 42},
    {"a_cancel_during_the_confirmation_is_ignored",
     [](PaymentModelRun& r) {
         // Follows one confirmation through its 2000 ms: still processing at 500, success at 900,
         // fading at 1800, finished at 2000. The cancels at 500 and 900 must not change that
         // course.
         r.model.safeConfirm();
         r.timers.advance(500ms);
         r.model.cancel();
         EXPECT_TRUE(r.model.isProcessing());
         r.timers.advance(400ms);
         EXPECT_TRUE(r.model.isSuccess());
         r.model.cancel();
         // A second confirmation during the success step is ignored too. The single payment at the
         // end shows that nothing was recorded twice.
         r.model.safeConfirm();
         r.timers.advance(900ms);
         EXPECT_TRUE(r.model.isFading());
         // The result is sent only when the fade ends, not when success is reached.
         EXPECT_FALSE(r.result);
         r.timers.advance(199ms);  // the fade began 100 ms ago
         EXPECT_FALSE(r.result);
         r.timers.advance(1ms);
         ASSERT_TRUE(r.result);
         EXPECT_TRUE(r.result->confirmed);
         EXPECT_EQ(r.result->payments.size(), 1u);
     }},
    {"escape_before_confirming_cancels",
     [](PaymentModelRun& r) {
         // Cancelling needs no timer: finished is sent during the call, unconfirmed and with no
         // payments.
         r.model.cancel();
         ASSERT_TRUE(r.result);
         EXPECT_FALSE(r.result->confirmed);
         EXPECT_TRUE(r.result->payments.empty());
     }},
    {"the_active_methods_are_offered_whatever_their_names",
     [](PaymentModelRun& r) {
         QStringList names;
         for (const PaymentMethodModel& m : r.model.offered()) names << m.name;
         EXPECT_EQ(names, (QStringList{"Efectivo", "Tarjeta de crédito", "CREDITO"}));
         // The inactive SINPE is missing from the offer above but still counts among the four
         // methods kept.
         EXPECT_EQ(r.model.allMethods().size(), 4u);
         // The credit option is the one with its own id, after the methods.
         r.model.navigate(+1);
         r.model.navigate(+1);
         // Two steps from Efectivo lead to id 5, as the inactive method is skipped. This one is
         // called "CREDITO" but is an ordinary payment method.
         EXPECT_EQ(r.model.selectedId(), 5);
         r.model.navigate(+1);
         // The option can be selected with no customer set; the customer is only demanded when
         // confirming.
         EXPECT_TRUE(r.model.isCreditSelected());
         r.model.navigate(-1);
         r.type(QStringLiteral("1000"));
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         EXPECT_FALSE(r.result->customerId);
         EXPECT_EQ(r.result->payments.front().methodName, "CREDITO");
     },
     1000.0,
     true,
     std::nullopt,
     {method(kCash, "Efectivo", true), method(4, "Tarjeta de crédito", false), method(kSinpe, "SINPE", true, false),
      method(5, "CREDITO", false)}},
    {"three_times_1_10_paid_with_3_30_confirms",
     [](PaymentModelRun& r) {
         // As doubles the three sums give 3.3000000000000003, a hair above the 3.30 typed. A
         // direct comparison would call this a partial payment, so the amounts have to be compared
         // in cents.
         r.type(QStringLiteral("3.30"));
         EXPECT_FALSE(r.model.isPartial());
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         EXPECT_EQ(r.result->totalChange, 0.0);
     },
     1.10 + 1.10 + 1.10},
    {"three_times_1_10_split_in_three_confirms_on_the_last",
     [](PaymentModelRun& r) {
         r.model.selectMethod(kCard, QStringLiteral("Tarjeta"), false);
         r.type(QStringLiteral("1.10"));
         r.model.safeConfirm();
         r.model.selectMethod(kSinpe, QStringLiteral("SINPE"), false);
         r.type(QStringLiteral("1.10"));
         r.model.safeConfirm();
         // Efectivo goes last on purpose: it gives change, so a leftover fraction of the
         // subtractions could show up there as change. The change expected below is exactly 0.
         r.model.selectMethod(kCash, QStringLiteral("Efectivo"), false);
         EXPECT_EQ(r.model.amountText(), "1.10");
         r.type(QStringLiteral("1.10"));
         EXPECT_FALSE(r.model.isPartial());
         EXPECT_EQ(r.model.status().kind, Model::AmountStatus::change);
         EXPECT_EQ(r.model.status().amount, 0.0);
         r.confirm();
         ASSERT_TRUE(r.result && r.result->confirmed);
         EXPECT_EQ(r.result->payments.size(), 3u);
         EXPECT_EQ(r.result->totalChange, 0.0);
         EXPECT_EQ(r.result->payments.back().changeGiven, 0.0);
     },
     1.10 + 1.10 + 1.10},
    {"the_advance_is_kept_across_options_and_never_becomes_an_entry",
     [](PaymentModelRun& r) {
         r.model.selectCredit();
         r.type(QStringLiteral("300"));
         // Leaving a method records its partial amount, but leaving the credit option records
         // nothing. The advance isn't taken off what SINPE is asked for either, hence the full
         // 1000.00.
         r.model.navigate(-1);
         EXPECT_EQ(r.model.selectedId(), kSinpe);
         EXPECT_TRUE(r.model.entries().empty());
         EXPECT_EQ(r.model.amountText(), "1000.00");
         r.model.navigate(+1);
         // The model remembers the advance on its own and gives it back in two decimals.
         EXPECT_EQ(r.model.amountText(), "300.00");
         r.model.selectMethod(kCash, QStringLiteral("Efectivo"), false);
         r.model.selectCredit();
         EXPECT_EQ(r.model.currentPaidAmount(), 300.0);
         r.model.selectMethod(kCash, QStringLiteral("Efectivo"), false);
         r.confirm();
         ASSERT_TRUE(r.result);
         // Customer 42 was set for the whole run, yet a sale paid in full carries neither customer
         // nor credit entry.
         EXPECT_FALSE(r.result->customerId);
         for (const PaymentEntry& entry : r.result->payments) EXPECT_FALSE(entry.isCreditEntry());
     },
     1000.0, true, 42},
    {"a_negative_advance_counts_as_none",
     [](PaymentModelRun& r) {
         r.model.selectCredit();
         r.type(QStringLiteral("-50"));
         EXPECT_FALSE(r.model.showsAdvanceMethods());
         r.confirm();
         ASSERT_TRUE(r.result);
         // The debt stays at 1000. Subtracting the -50 would have raised it to 1050.
         EXPECT_EQ(r.result->payments, (std::vector<PaymentEntry>{PaymentEntry::credit(1000)}));
     },
     1000.0, true, 42},
    {"an_advance_reaching_the_total_is_refused",
     [](PaymentModelRun& r) {
         r.model.selectCredit();
         // An advance equal to the total leaves nothing to owe, so the credit is refused rather
         // than recorded as a debt of 0.
         r.type(QStringLiteral("1000"));
         r.confirm();
         EXPECT_FALSE(r.result);
         EXPECT_FALSE(r.model.isProcessing());
         EXPECT_EQ(r.refusals, QStringList{QString::fromUtf8(Model::kAdvanceCoversTotal)});
         // With a recorded payment the two together count.
         r.model.selectMethod(kCash, QStringLiteral("Efectivo"), false);
         r.type(QStringLiteral("600"));
         r.model.safeConfirm();
         r.model.selectCredit();
         // 600 recorded + 400 of advance reach 1000 again. With 399.99 one cent remains, the
         // smallest debt, and the credit goes through.
         r.type(QStringLiteral("400"));
         r.confirm();
         EXPECT_FALSE(r.result);
         EXPECT_EQ(r.refusals.size(), 2);
         r.type(QStringLiteral("399.99"));
         r.confirm();
         ASSERT_TRUE(r.result);
         EXPECT_EQ(r.result->payments.back(), PaymentEntry::credit(0.01));
     },
     1000.0, true, 42},
    {"an_amount_above_the_largest_is_refused_and_kept",
     [](PaymentModelRun& r) {
         r.type(QStringLiteral("99999999999999.99"));
         r.confirm();
         EXPECT_FALSE(r.result);
         EXPECT_FALSE(r.model.isProcessing());
         EXPECT_EQ(r.refusals, QStringList{QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99.")});
         // Efectivo gives change, so the excess isn't cut down as on Tarjeta. The refused text
         // stays in place for the user to correct, and the next confirmation works.
         EXPECT_EQ(r.model.amountText(), QStringLiteral("99999999999999.99"));
         r.type(QStringLiteral("1000"));
         r.confirm();
         ASSERT_TRUE(r.result);
     }},
    {"credit_needs_a_registered_customer",
     [](PaymentModelRun& r) {
         // The default customer counts as none for credit, whether it comes with the setup, as
         // here, or through setCreditCustomer() further down.
         EXPECT_FALSE(r.model.creditCustomerId());
         r.model.selectCredit();
         EXPECT_FALSE(r.model.canConfirmCredit());
         r.confirm();
         EXPECT_FALSE(r.result);
         EXPECT_EQ(r.refusals, QStringList{QString::fromUtf8(Model::kNeedsCustomer)});
         r.model.setCreditCustomer(Model::kDefaultCustomerId);
         r.confirm();
         EXPECT_FALSE(r.result);
         EXPECT_EQ(r.refusals.size(), 2);
     },
     1000.0, true, Model::kDefaultCustomerId},
    {"arrow_down_reaches_the_credit_option_only_when_enabled",
     [](PaymentModelRun& r) {
         // Five steps are more than the list needs, so the credit option would be reached if it
         // were offered.
         for (int i = 0; i < 5; ++i) r.model.navigate(+1);
         EXPECT_EQ(r.model.selectedId(), kSinpe);
     }},
};

INSTANTIATE_TEST_SUITE_P(PaymentDialogModel, PaymentDialogModelCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the model by hand, because PaymentModelRun has already let the 100 ms pass. 99 ms and
// then 1 ms pin the moment at which confirming becomes possible.
TEST(PaymentDialogModelTest, ConfirmationWaitsForTheContentToBeReady) {
    ManualTimers timers;
    Model model(Model::Setup{1000.0, false, false, std::nullopt}, timers);
    model.setMethods(shopMethods(), false);
    model.contentShown();
    model.firstSelection();
    model.safeConfirm();
    EXPECT_FALSE(model.isProcessing());
    EXPECT_FALSE(model.canConfirm());
    timers.advance(99ms);
    EXPECT_FALSE(model.isReady());
    timers.advance(1ms);
    EXPECT_TRUE(model.canConfirm());
    model.safeConfirm();
    EXPECT_TRUE(model.isProcessing());
}

TEST(PaymentDialogModelTest, TheKeysTypedWhileOpeningAreReplayed) {
    ManualTimers timers;
    Model model(Model::Setup{1000.0, false, false, std::nullopt}, timers);
    model.setMethods(shopMethods(), false);
    EXPECT_TRUE(model.needsFirstSelection());
    // One step down from Efectivo, then the buffered text in place of the preset 1000.00. The
    // first selection can be made without contentShown(), as it doesn't depend on readiness.
    model.firstSelection(1, QStringLiteral("250"));
    EXPECT_EQ(model.selectedId(), kCard);
    EXPECT_EQ(model.amountText(), "250");
    EXPECT_EQ(model.currentPaidAmount(), 250.0);
    EXPECT_FALSE(model.needsFirstSelection());
}

TEST(PaymentDialogModelTest, WhileMethodsLoadNothingIsSelected) {
    ManualTimers timers;
    Model model(Model::Setup{1000.0, false, false, std::nullopt}, timers);
    model.setMethods({}, true);
    EXPECT_FALSE(model.needsFirstSelection());
    // The second argument says that loading goes on. While it is true no first selection is asked
    // for, even with a list already there.
    model.setMethods(shopMethods(), true);
    EXPECT_FALSE(model.needsFirstSelection());
    model.setMethods(shopMethods(), false);
    EXPECT_TRUE(model.needsFirstSelection());
}

// Text that isn't a plain decimal number reads as 0, the same value as a real zero, so the result
// alone doesn't tell the two apart. Spaces around the number are allowed; commas, exponents,
// hexadecimal and digits of other scripts are not. The 400 nines exceed what a double can hold and
// must give 0 and not infinity.
TEST(PaymentDialogModelTest, AmountsAreReadStrictly) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<QString, double>> table = {
        {" 12.5 ", 12.5},
        {"1500", 1500},
        {"12.", 12},
        {".5", 0.5},
        {"-300", -300},
        {"+7", 7},
        {"1,5", 0},
        {"1,500.00", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"1.2.3", 0},
        {"nan", 0},
        {"inf", 0},
        {"12 5", 0},
        {"٣", 0},
        {"-", 0},
        {QString(400, QLatin1Char('9')), 0},
    };
    for (const auto& [text, expected] : table) {
        const double read = Model::readAmount(text);
        EXPECT_EQ(read, expected) << text.toStdString();
        EXPECT_NE(read, inf);
    }
}

TEST(PaymentDialogModelTest, TheStatusLineComparesInCents) {
    using Kind = Model::AmountStatus;
    struct Row {
        double typed, remaining;
        bool adjusted;
        Kind kind;
        double amount;
    };
    // 3.3 - 2.2 is slightly less than 1.1 in doubles, but in cents nothing is left over, so the
    // change is 0. In the same way 0.004 rounds to zero cents and counts as no amount. The
    // `adjusted` flag wins over change: 1200 against 1000 would otherwise show 200.
    const std::vector<Row> table = {
        {0, 1000, false, Kind::enterAmount, 0}, {-5, 1000, false, Kind::enterAmount, 0},
        {1000, 1000, false, Kind::change, 0},   {1500, 1000, false, Kind::change, 500},
        {600, 1000, false, Kind::missing, 400}, {1.1, 3.3 - 2.2, false, Kind::change, 0},
        {1200, 1000, true, Kind::adjusted, 0},  {0.004, 1000, false, Kind::enterAmount, 0},
    };
    for (const Row& row : table) {
        const auto line = Model::statusOf(row.typed, row.remaining, row.adjusted);
        EXPECT_EQ(line.kind, row.kind) << row.typed << " / " << row.remaining;
        EXPECT_DOUBLE_EQ(line.amount, row.amount) << row.typed << " / " << row.remaining;
    }
}

}  // namespace

namespace {

// The total is 5713.75, so cash is accepted up to 5713.75 + 50000 = 55713.75 and refused one cent
// higher. An amount above the general maximum gets that message instead of the one about the note.
// The amounts accepted are exact in binary, which lets the change be compared with EXPECT_EQ:
// 6000.50 - 5713.75 = 286.75.
TEST(PaymentDialogModelTest, PagaConTakesOnlyWhatACustomerCanHandOver) {
    const QString notAnAmount = QString::fromUtf8(Model::kNotAnAmount);
    const QString aboveMax = QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99.");
    const QString pastTheNote =
        QStringLiteral("El monto recibido supera lo que se cobra más el billete más grande (₡50,000.00): revíselo.");
    struct Row {
        const char* typed;
        qint64 method;
        QString refusal;  // empty: taken
        double change;
    };
    const std::vector<Row> rows = {
        {"100000000", kCash, pastTheNote, 0},
        {"1000000000", kCash, aboveMax, 0},
        {"99999999999999", kCash, aboveMax, 0},
        {"12.345", kCash, notAnAmount, 0},
        {"12,5", kCash, notAnAmount, 0},
        {"1e5", kCash, notAnAmount, 0},
        {"55713.76", kCash, pastTheNote, 0},
        {"55713.75", kCash, {}, 50000.0},
        {"6000.5", kCash, {}, 286.75},
        // Without change the amount is brought down to what is due.
        {"100000000", kCard, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        PaymentModelRun r(5713.75);
        r.model.selectMethod(row.method, row.method == kCash ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"),
                             false);
        r.type(QString::fromLatin1(row.typed));
        // No problem is turned into an empty text, to match the rows that are taken.
        EXPECT_EQ(r.model.amountProblem().value_or(QString()), row.refusal);
        r.confirm();
        if (!row.refusal.isEmpty()) {
            EXPECT_FALSE(r.result);
            EXPECT_FALSE(r.model.isProcessing());
            EXPECT_EQ(r.refusals, QStringList{row.refusal});
            // A refused row has no result to read, so the checks below are only for the accepted
            // ones.
            continue;
        }
        ASSERT_TRUE(r.result && r.result->confirmed);
        EXPECT_EQ(r.result->totalChange, row.change);
        EXPECT_EQ(r.result->payments.back().amount, 5713.75);
    }
}

}  // namespace
