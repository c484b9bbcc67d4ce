// The cash settings sections: the shifts guard, the switches and ticks that
// store at once, and the confirmation shown only after a store succeeded.

#include "infrastructure/database/providers/register_dao_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/cash/cash_extra_features_section.h"
#include "presentation/screens/settings/cash/cash_general_section.h"
#include "presentation/screens/settings/cash/shifts_guard.h"
#include "presentation/settings_hub/settings_sections_fixture.h"

#include <QCheckBox>
#include <QLabel>

using namespace std::chrono_literals;

namespace {

// Tests the rule for turning shifts on or off, first as a plain function and then through the
// switch that applies it. The fixture tests click switches in sections built from a shared
// context, then compare the settings record, the open dialog and the toast with what was expected.
// Register state comes from the database, while the open-shift state is a holder that the tests
// set by hand. Toast lifetimes run on manual time. Loops reuse widgets, so a round sets its state
// and clears or closes what the last one left before it clicks.
TEST(ShiftsGuard, RefusesStartingWhileTheRegisterIsOpenAndStoppingWhileAShiftIsOpen) {
    struct Case {
        // Turning on looks at the register and turning off looks at the shift. With the register
        // open and no shift, {true, true, false} is refused with openBoxWarning, but {false, true,
        // false} is stored.
        bool turningOn, registerOpen, shiftOpen;
        ShiftsGuard expected;
    };
    // Three flags give eight rows, so this is the whole truth table. A further input to the guard
    // would need sixteen.
    const Case cases[] = {
        {true, false, false, ShiftsGuard::store},         {true, false, true, ShiftsGuard::store},
        {true, true, false, ShiftsGuard::openBoxWarning}, {true, true, true, ShiftsGuard::openBoxWarning},
        {false, false, false, ShiftsGuard::store},        {false, false, true, ShiftsGuard::openShiftWarning},
        {false, true, false, ShiftsGuard::store},         {false, true, true, ShiftsGuard::openShiftWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turningOn << c.registerOpen << c.shiftOpen);
        EXPECT_EQ(shiftsGuard(c.turningOn, c.registerOpen, c.shiftOpen), c.expected);
    }
}

class CashSectionsTest : public SettingsSectionsTest {
protected:
    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    // Needs a state that holds a value. After a refused write the old value is still readable
    // here, which the failure tests rely on. Call it again after an action instead of keeping the
    // result.
    const GeneralSettingsModel& record() { return *settings().state().value(); }
    // The section reads the open-shift state from the fixture's holder, so a test can change that
    // state without storing a shift.
    CashGeneralSection* showGeneral() {
        return show(new CashGeneralSection(settingsPagesDeps(context), nullptr, &shifts));
    }
    // Works on the stored closures. Closing updates the whole table without a condition, so it
    // doesn't matter how many closures earlier cases opened.
    void setRegisterOpen(bool open) {
        if (open)
            context.read(fiscalClosureDaoProvider).openClosure(0);
        else
            database->connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"));
        // The rows were changed behind the provider's back, so it has to load again before the
        // section can see the new register state.
        context.read(fiscalClosureProvider).loadOpenClosure();
        settle();
    }
    ToggleSwitch* toggle(const char* name) { return find<ToggleSwitch>(name); }
    // Moves manual time on; nothing here waits on other threads.
    void pass(std::chrono::milliseconds span) {
        timers.advance(span);
        settle();
    }
    // Gives an empty string when no dialog title is found, so comparing with QString() also checks
    // that nothing was refused.
    QString dialogTitle() const {
        auto* title = inDialog<QLabel>("appDialogTitle");
        return title ? title->text() : QString();
    }

    // Starts as a known "no shift open". A loading value would make turning off wait for an
    // answer.
    StateHolder<AsyncValue<bool>> shifts{AsyncValue<bool>::data(false)};
};

// One section serves all the cases. The starting position is written through the notifier, so the
// click is the only thing that passes through the guard.
TEST_F(CashSectionsTest, TheShiftsSwitchFollowsTheGuardAndStoresOnlyWhatItAllows) {
    struct Case {
        const char* name;
        bool registerOpen, shiftsOn, shiftOpen;
        QString refusal;  // empty: stored
    };
    // Third row traced: shifts are on and a shift is open, so the click asks for off, the guard
    // answers openShiftWarning, the dialog shows its title and enableShifts stays true.
    const Case cases[] = {
        {"register closed, turning on", false, false, false, {}},
        {"register open, turning on", true, false, false, QStringLiteral("Caja Global Abierta")},
        {"a shift open, turning off", true, true, true, QStringLiteral("Turno Activo Detectado")},
        {"register open, no shift, turning off", true, true, false, {}},
        {"register closed, turning off", false, true, false, {}},
    };
    showGeneral();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRegisterOpen(c.registerOpen);
        // Must come before the click, because a click asks for the opposite of the position shown:
        // with shiftsOn false it means turning on.
        ASSERT_TRUE(settings().updateEnableShifts(c.shiftsOn).ok());
        shifts.set(AsyncValue<bool>::data(c.shiftOpen));
        // The first case leaves a confirmation behind, and the second expects no text at all.
        toast->clear();
        settle();
        click(toggle("cashShiftsSwitch"));
        settle();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(record().enableShifts, !c.shiftsOn);
            EXPECT_EQ(host->count(), 0);
            EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
        } else {
            EXPECT_EQ(record().enableShifts, c.shiftsOn);
            EXPECT_EQ(dialogTitle(), c.refusal);
            EXPECT_EQ(inDialog<QAbstractButton>("appDialogConfirm")->text(), QStringLiteral("Entendido"));
            EXPECT_EQ(toastText(), QString());
            // Closing the dialog is part of the check and also leaves the host empty for the next
            // case, which may expect a count of 0.
            click(inDialog<QAbstractButton>("appDialogConfirm"));
            EXPECT_EQ(host->count(), 0);
        }
        // Holds on both paths: after a refusal the switch must show the stored position again,
        // although the click asked for the other one.
        EXPECT_EQ(toggle("cashShiftsSwitch")->isChecked(), record().enableShifts);
    }
}

// While the open-shift state is loading there is no basis for a decision, so turnShifts must
// suspend without storing or warning, then finish once the state arrives.
TEST_F(CashSectionsTest, TurningShiftsOffWaitsForTheOpenShiftAnswerBeforeDeciding) {
    for (const bool shiftOpen : {true, false}) {
        SCOPED_TRACE(shiftOpen);
        auto* section = showGeneral();
        ASSERT_TRUE(settings().updateEnableShifts(true).ok());
        // Set after shifts were enabled and before turnShifts is called, so that the call meets a
        // state without an answer.
        shifts.set(AsyncValue<bool>::loading());
        bool decided = false;
        // Named, so that the captures outlive the waiting coroutine.
        auto body = [&]() -> QCoro::Task<void> {
            QCoro::Task<void> turn = section->turnShifts(false);
            co_await turn;
            decided = true;
        };
        // A QCoro task starts running at once, so when body() returns the turn has already gone as
        // far as its wait, and decided shows whether it went further.
        QCoro::Task<void> turning = body();
        settle();
        EXPECT_FALSE(decided);
        EXPECT_TRUE(record().enableShifts);
        EXPECT_EQ(host->count(), 0);
        shifts.set(AsyncValue<bool>::data(shiftOpen));
        settle();
        EXPECT_TRUE(decided);
        // The expected record equals shiftOpen: an open shift refuses the change and leaves true,
        // no open shift lets false be stored.
        EXPECT_EQ(record().enableShifts, shiftOpen);
        EXPECT_EQ(dialogTitle(), shiftOpen ? QStringLiteral("Turno Activo Detectado") : QString());
        // The coroutine has finished by now, so no suspended call still refers to the section when
        // it is deleted. The next round builds its own.
        host->closeAll();
        delete section;
        settle();
    }
}

TEST_F(CashSectionsTest, TheRestrictionShowsItsTicksWhichStoreWithoutAMessage) {
    // Stored while the restriction is still off, to show later that the hidden tick takes its
    // position from the record.
    ASSERT_TRUE(settings().updateHideCashInClosing(true).ok());
    showGeneral();
    EXPECT_FALSE(find<QWidget>("cashVisibilityOptions")->isVisibleTo(window.get()));
    click(toggle("cashRestrictVisibilitySwitch"));
    // The restriction is kept in showCurrentSaleData, and true there means that the restriction is
    // on and its ticks are shown.
    EXPECT_TRUE(record().showCurrentSaleData);
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
    ASSERT_TRUE(find<QWidget>("cashVisibilityOptions")->isVisibleTo(window.get()));
    EXPECT_TRUE(find<QCheckBox>("cashHideCashInClosing")->isChecked());  // the earlier value

    struct Tick {
        const char* name;
        // A pointer to member lets one loop read a different flag of the record for each tick box.
        bool GeneralSettingsModel::*field;
    };
    const Tick ticks[] = {
        {"cashHideCurrentBoxData", &GeneralSettingsModel::hideCurrentBoxData},
        {"cashHideCashInMovements", &GeneralSettingsModel::hideCashInMovements},
        {"cashHideCashInClosing", &GeneralSettingsModel::hideCashInClosing},
        {"cashHideClosingIndicator", &GeneralSettingsModel::hideClosingIndicator},
    };
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(tick.name);
        toast->clear();
        // The starting value is read, not assumed: cashHideCashInClosing begins ticked, so its
        // click must store false, while cashHideCurrentBoxData goes from false to true.
        const bool before = record().*tick.field;
        click(find<QCheckBox>(tick.name));
        EXPECT_EQ(record().*tick.field, !before);
        EXPECT_EQ(find<QCheckBox>(tick.name)->isChecked(), !before);
        EXPECT_EQ(toastText(), QString());
    }
    click(toggle("cashRestrictVisibilitySwitch"));
    EXPECT_FALSE(find<QWidget>("cashVisibilityOptions")->isVisibleTo(window.get()));
    EXPECT_TRUE(record().hideCurrentBoxData);  // hidden, kept
}

TEST_F(CashSectionsTest, AFailedWriteShowsItsErrorInsteadOfTheConfirmation) {
    showGeneral();
    show(new CashExtraFeaturesSection(settingsPagesDeps(context)));
    // Refused only after both sections are on show, so they start from a good record and the
    // failure comes from the click.
    refuseWrites(QStringLiteral("general_settings_table"));
    for (const char* name : {"cashBlockClosingExitSwitch", "cashPersonalExpenseSwitch"}) {
        SCOPED_TRACE(name);
        // Without this the error of the first switch could satisfy the checks made for the second.
        toast->clear();
        click(toggle(name));
        EXPECT_EQ(toast->kind(), ToastKind::error);
        EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno"))) << toastText().toStdString();
        // The stored record stays on show, with the switch where it was.
        ASSERT_TRUE(toggle(name));
        EXPECT_FALSE(toggle(name)->isChecked());
    }
    // The record in memory must not run ahead of the database when the write fails.
    EXPECT_FALSE(record().blockClosingExit);
}

// The kind of a confirmation depends on the switch, and so does its time on screen. A new message
// must bring its own time and not inherit what was left of the one before.
TEST_F(CashSectionsTest, EachConfirmationReplacesTheLastAndLastsItsTime) {
    showGeneral();
    show(new CashExtraFeaturesSection(settingsPagesDeps(context)));
    click(toggle("cashBlockClosingExitSwitch"));
    EXPECT_EQ(toast->kind(), ToastKind::success);
    click(toggle("cashPersonalExpenseSwitch"));
    EXPECT_TRUE(record().blockClosingExit);
    EXPECT_TRUE(record().personalExpenseEnabled);
    // One message on screen: the second, in its own colour.
    EXPECT_EQ(window->findChildren<Toast*>().size(), 1);
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
    EXPECT_EQ(toast->kind(), ToastKind::info);
    // The two steps bracket the lifetime: the text is still there after 1900 ms and gone after
    // 2100 ms.
    pass(1900ms);
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
    pass(200ms);
    EXPECT_EQ(toastText(), QString());

    click(toggle("cashAccumulatedInvoiceSwitch"));
    // Replaces the message of the switch clicked just before. It is gone after 1100 ms, well short
    // of the 1900 ms that the info message outlasted above.
    click(toggle("cashBlockClosingExitSwitch"));
    EXPECT_FALSE(record().blockClosingExit);
    EXPECT_EQ(toast->kind(), ToastKind::success);
    pass(1100ms);
    EXPECT_EQ(toastText(), QString());
}

// This switch belongs to the closing settings, not to the general record that the other switches
// here write.
TEST_F(CashSectionsTest, TheClosingReportSwitchStoresACopyOfTheClosingSettings) {
    showGeneral();
    ASSERT_TRUE(find<QWidget>("cashEmailBlock"));
    EXPECT_EQ(find<QLabel>("cashEmailNote")->text(), CashGeneralSection::kEmailNote);
    ClosingSettingsNotifier& closing = context.read(closingSettingsProvider);
    // A copy by value, taken before the click, so that the comparison below is with the old
    // settings.
    const ClosingPreviewModel before = *closing.state().value();
    click(toggle("cashEmailClosureSwitch"));
    // Read through the repository instead of the notifier, so the check is on what was stored and
    // not on the state in memory.
    const ClosingPreviewModel after = context.read(closingSettingsRepositoryProvider).loadSettings();
    EXPECT_TRUE(after.emailClosureReportEnabled);
    // The stored object is replaced as a whole, so fields the switch doesn't touch have to be
    // carried over.
    EXPECT_EQ(after.paperSize, before.paperSize);
    EXPECT_EQ(after.printerName, before.printerName);
    EXPECT_EQ(toastText(), BillingGeneralSection::kSavedText);
}

}  // namespace
