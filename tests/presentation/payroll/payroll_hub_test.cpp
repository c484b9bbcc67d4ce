/*
 * Drives the payroll hub as different accounts would: which option cards open, what the period
 * card offers, and how the dialogs for opening and closing a period end. Most tests log in first,
 * show an EmployeesScreen, click, and then compare the toast, the dialog stack and the stored
 * period. Rights decide whether a click opens a dialog or only shows a denial. Failures are
 * provoked inside SQLite with triggers, so the real path from dialog to database runs up to the
 * refused write. The wording rules in period_texts are also checked directly, without a screen.
 */
#include "employee_money_fixture.h"
#include "presentation/screens/payroll/hub/employees_screen.h"
#include "presentation/screens/payroll/hub/period_dialogs.h"
#include "presentation/screens/payroll/hub/period_status_card.h"
#include "presentation/screens/payroll/hub/period_texts.h"
#include "presentation/screens/payroll/hub/planilla_options.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

class PayrollHubTest : public EmployeeMoneyTest {
protected:
    // Looks through both grids, so a test need not know which one holds a route; null means that
    // no card has it.
    PlanillaOptionCard* card(EmployeesScreen* hub, const QString& route) {
        for (OptionsGrid* grid : {hub->settingsGrid(), hub->financeGrid()})
            for (PlanillaOptionCard* c : grid->cards())
                if (c->option().route == route) return c;
        return nullptr;
    }
    QString text(QWidget* parent, const char* name) {
        auto* label = parent->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }
    // Searched from the window on each call, so a test that shows the hub need not keep a pointer
    // to it.
    PeriodStatusCard* periodCard() { return window->findChild<PeriodStatusCard*>(); }
    QPushButton* action() { return window->findChild<QPushButton*>(QStringLiteral("periodStatusAction")); }
    // A period started on `day`, stored as the active one.
    void activeSince(const QDate& day) {
        // The DAO write goes past the notifier, so checkActivePeriod() has to make it load the new
        // row before the card can show it.
        db.payrollPeriodsDao().createPeriod(
            PayrollPeriodsCompanion::insert(QDateTime(day, QTime(8, 0)), PeriodStatus::active));
        context.read(currentPeriodProvider).checkActivePeriod();
        settle();
    }
    // Reads the database and not the notifier, so a test sees what was really committed; an
    // unknown id throws.
    PayrollPeriod stored(qint64 id) {
        for (const PayrollPeriod& period : db.payrollPeriodsDao().getAllPeriods())
            if (period.id == id) return period;
        throw std::runtime_error("no period");
    }
};

// Runs one login after another against the same three routes. A card that is refused swaps its
// subtitle for the advice to contact the administrator and hides its chevron.
TEST_F(PayrollHubTest, EachOptionFollowsItsKeyForEveryKindOfLogin) {
    struct Case {
        const char* who;
        QStringList keys;
        bool support;
        bool employees, expenses, history;
    };
    // The single key for closing periods opens the history but neither employees nor vouchers. The
    // support account has no keys either, so its access comes from the support session alone.
    const Case cases[] = {
        {"sinllaves", {}, false, false, false, false},
        {"cierre", {QStringLiteral("planilla.cerrarperiodo")}, false, false, false, true},
        {"admin", {}, false, true, true, true},
        {"soporte", {}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        if (QLatin1String(c.who) == QLatin1String("admin")) {
            loginAsAdmin();
        } else {
            account(QLatin1String(c.who), c.keys);
            login(QLatin1String(c.who));
        }
        if (c.support) {
            // Started on top of an ordinary login, which is why the account is created and logged
            // in first.
            ASSERT_TRUE(context.read(authProvider).startSupportSession(10min));
        }
        auto* hub = show(new EmployeesScreen(deps));
        const std::pair<const char*, bool> expected[] = {
            {"/planilla/empleados", c.employees}, {"/planilla/vales", c.expenses}, {"/planilla/historial", c.history}};
        for (const auto& [route, allowed] : expected) {
            PlanillaOptionCard* option = card(hub, QLatin1String(route));
            ASSERT_NE(option, nullptr) << route;
            EXPECT_EQ(option->isAllowed(), allowed) << route;
            const QString subtitle =
                option->findChild<QLabel*>(QStringLiteral("planillaOptionSubtitle"))->toolTip();  // uncut
            // Comparing the two booleans checks both directions: the advice must appear on a
            // refused card and must be absent from an allowed one.
            EXPECT_EQ(subtitle == QLatin1String("Contacta al administrador."), !allowed) << route;
            EXPECT_EQ(option->findChild<QLabel*>(QStringLiteral("planillaOptionChevron"))->isVisibleTo(option),
                      allowed);
        }
        // Removed before logging out, so the old screen does not react to the session change and
        // the next login gets a hub of its own.
        delete hub;
        context.read(authProvider).logout();
        settle();
    }
}

// The same hub object is asked before and after the login changes, so the cards must update in
// place and not only when built.
TEST_F(PayrollHubTest, TheCardsFollowTheSessionWithoutLeaving) {
    account(QStringLiteral("luis"));
    login(QStringLiteral("luis"));
    auto* hub = show(new EmployeesScreen(deps));
    EXPECT_FALSE(card(hub, QStringLiteral("/planilla/historial"))->isAllowed());
    loginAsAdmin();
    EXPECT_TRUE(card(hub, QStringLiteral("/planilla/historial"))->isAllowed());
}

// The limit lies between 799 and 800 pixels of height. A window of 600 by 900 is narrow yet stays
// in the normal layout, which shows that width has no say.
TEST_F(PayrollHubTest, HeightAloneMakesTheHubCompact) {
    loginAsAdmin();
    auto* hub = show(new EmployeesScreen(deps));
    const std::tuple<int, int, bool> cases[] = {{1280, 800, false}, {1280, 799, true}, {600, 900, false}};
    for (const auto& [width, height, compact] : cases) {
        window->resize(width, height);
        settle();
        EXPECT_EQ(hub->isCompact(), compact) << width << "x" << height;
        EXPECT_DOUBLE_EQ(hub->settingsGrid()->aspectRatio(), compact ? 2.4 : 2.0);
    }
}

// A refusal must be announced on each tap, not just the first, and a locked card must not light up
// under the pointer.
TEST_F(PayrollHubTest, EveryTapOnALockedCardRepeatsTheDenial) {
    account(QStringLiteral("luis"));
    login(QStringLiteral("luis"));
    auto* hub = show(new EmployeesScreen(deps));
    PlanillaOptionCard* locked = card(hub, QStringLiteral("/planilla/vales"));
    for (int tap = 0; tap < 2; ++tap) {
        click(locked);
        EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso.")) << tap;
        EXPECT_EQ(toast->kind(), ToastKind::error);
        // Replaces the denial with another text, so the second round passes only if the second tap
        // shows the denial again.
        toast->present(QStringLiteral("otro aviso"));
    }
    // The attribute and the enter event together imitate a pointer over the card, so a missing
    // hover comes from the lock and not from a missing mouse.
    locked->setAttribute(Qt::WA_UnderMouse);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(locked, &enter);
    EXPECT_FALSE(locked->isHovered());
}

// Day and month are written as plain numbers, so 5 March 2025 reads "5/3/2025". The hub is shown
// before the period exists, so its card also has to switch from the opening to the closing action.
TEST_F(PayrollHubTest, DatesHaveNoLeadingZeros) {
    EXPECT_EQ(period_texts::dayText(QDate(2025, 3, 5)), QStringLiteral("5/3/2025"));
    EXPECT_EQ(period_texts::dayText(QDate(2026, 12, 15)), QStringLiteral("15/12/2026"));
    loginAsAdmin();
    show(new EmployeesScreen(deps));
    EXPECT_EQ(text(periodCard(), "periodStatusTitle"), QStringLiteral("Sin Periodo Activo"));
    EXPECT_EQ(action()->text(), QStringLiteral("Abrir Periodo"));
    activeSince(QDate(2025, 3, 5));
    EXPECT_EQ(text(periodCard(), "periodStatusTitle"), QStringLiteral("Periodo Activo"));
    EXPECT_EQ(text(periodCard(), "periodStatusSubtitle"), QStringLiteral("Desde: 5/3/2025"));
    EXPECT_EQ(action()->text(), QStringLiteral("Cerrar Periodo"));
}

TEST_F(PayrollHubTest, OpeningNamesThePeriodByTheDayTheDialogOpened) {
    loginAsAdmin();
    // Thirty seconds before midnight, so the minute added later lands at 00:00:30 on 2 February
    // while the dialog still shows 1 February.
    clock.set(QDateTime(QDate(2026, 2, 1), QTime(23, 59, 30)));
    show(new EmployeesScreen(deps));
    click(action());
    auto* dialog = top<OpenPeriodDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "openPeriodDate"), QStringLiteral("1/2/2026"));
    clock.advance(60 * 1000);  // past midnight before confirming
    click(in<QPushButton>(dialog, QStringLiteral("openPeriodConfirm")));
    // The dialog locks itself at once, before anything is stored, so it can be neither confirmed
    // again nor cancelled half way.
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_FALSE(in<QPushButton>(dialog, QStringLiteral("openPeriodCancel"))->isEnabled());
    timers.advance(900ms);
    settle();
    EXPECT_FALSE(context.read(currentPeriodProvider).state());  // the indicator shows a full second
    // Lets the rest of the second pass; only then does the notifier hold the new period.
    waitFor([&] { return context.read(currentPeriodProvider).state().has_value(); });
    settle();
    const PayrollPeriodModel& opened = *context.read(currentPeriodProvider).state();
    EXPECT_EQ(opened.name, QStringLiteral("Periodo del 1/2/2026"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Periodo abierto correctamente"));
    EXPECT_EQ(toast->kind(), ToastKind::success);
    EXPECT_EQ(text(periodCard(), "periodStatusTitle"), QStringLiteral("Periodo Activo"));
}

TEST_F(PayrollHubTest, AFailedOpeningFreesTheDialog) {
    loginAsAdmin();
    show(new EmployeesScreen(deps));
    // RAISE(ABORT) makes SQLite refuse the insert with an error. The toast must show the general
    // message and not the text of the trigger.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER no_open BEFORE INSERT ON payroll_periods BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    click(action());
    auto* dialog = top<OpenPeriodDialog>();
    ASSERT_NE(dialog, nullptr);
    click(in<QPushButton>(dialog, QStringLiteral("openPeriodConfirm")));
    waitFor([&] { return !dialog->isProcessing(); });
    // The same dialog is still on top with its button enabled, so the user can try again without
    // reopening it.
    EXPECT_EQ(top<OpenPeriodDialog>(), dialog);
    EXPECT_TRUE(in<QPushButton>(dialog, QStringLiteral("openPeriodConfirm"))->isEnabled());
    EXPECT_EQ(toastText(), QStringLiteral("No se pudo abrir el periodo. Intenta de nuevo."));
}

// The single button serves both actions, so the denial depends on whether a period is active:
// first it speaks of opening, then of closing. In neither case may a dialog appear.
TEST_F(PayrollHubTest, ALockedActionNamesWhatWasRefused) {
    account(QStringLiteral("luis"));
    login(QStringLiteral("luis"));
    show(new EmployeesScreen(deps));
    click(action());
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso para abrir periodos."));
    activeSince(QDate(2026, 3, 1));
    click(action());
    EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso para cerrar periodos."));
}

// The cases show how the result is read: mail wanted, mail error, print wanted, print error.
// Deliveries that worked join the first line, and failed ones get a line each followed by the hint
// about retrying. Any reported failure also changes the icon and doubles the display time from 4
// to 8 seconds.
TEST_F(PayrollHubTest, TheCloseOutcomeListsWhatWasDoneAndWhatFailed) {
    struct Case {
        PayrollCloseResult result;
        const char* text;
        const char* icon;
        ToastKind kind;
        std::chrono::milliseconds shown;
    };
    const QString mail = QStringLiteral("sin red");
    const QString paper = QStringLiteral("sin papel");
    // In the last case a mail error is set although no mail was wanted, and the text leaves it
    // out: an error counts only for a delivery that was asked for.
    const Case cases[] = {
        {{false, std::nullopt, false, std::nullopt}, "Periodo cerrado", "lock_clock", ToastKind::error, 4s},
        {{true, std::nullopt, false, std::nullopt},
         "Periodo cerrado, correo enviado",
         "lock_clock",
         ToastKind::error,
         4s},
        {{true, std::nullopt, true, std::nullopt},
         "Periodo cerrado, correo enviado, reporte impreso",
         "lock_clock",
         ToastKind::error,
         4s},
        {{true, mail, true, std::nullopt},
         "Periodo cerrado, reporte impreso.\nCorreo: sin red\nPuedes reintentarlo desde Historial de planillas.",
         "warning",
         ToastKind::warning,
         8s},
        {{true, mail, true, paper},
         "Periodo cerrado.\nCorreo: sin red\nImpresión: sin papel\nPuedes reintentarlo desde Historial de planillas.",
         "warning",
         ToastKind::warning,
         8s},
        {{false, mail, true, paper},
         "Periodo cerrado.\nImpresión: sin papel\nPuedes reintentarlo desde Historial de planillas.",
         "warning",
         ToastKind::warning,
         8s},
    };
    for (const Case& c : cases) {
        const period_texts::CloseOutcome outcome = period_texts::closeOutcome(c.result);
        EXPECT_EQ(outcome.text, QString::fromUtf8(c.text));
        EXPECT_EQ(outcome.icon, QLatin1String(c.icon)) << c.text;
        EXPECT_EQ(outcome.kind, c.kind) << c.text;
        EXPECT_EQ(outcome.duration, c.shown) << c.text;
    }
}

TEST_F(PayrollHubTest, AFailedCloseKeepsTheDialogWithItsChoices) {
    loginAsAdmin();
    const qint64 period = openPeriod();
    show(new EmployeesScreen(deps));
    // Closing updates the period's row, so blocking updates makes it fail while the period opened
    // above stays in place.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER no_close BEFORE UPDATE ON payroll_periods BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    click(action());
    auto* dialog = top<ClosePeriodDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* email = in<QCheckBox>(dialog, QStringLiteral("closePeriodEmail"));
    auto* print = in<QCheckBox>(dialog, QStringLiteral("closePeriodPrint"));
    EXPECT_TRUE(email->isChecked());
    EXPECT_FALSE(print->isChecked());
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("closePeriodPrintNote")), nullptr);  // the admin may print
    // Moved away from its default, so that an unchecked box after the failure proves the choice
    // was kept and not reset.
    email->setChecked(false);
    click(in<QPushButton>(dialog, QStringLiteral("closePeriodConfirm")));
    waitFor([&] { return !toastText().isEmpty(); });
    EXPECT_EQ(toastText(), QStringLiteral("No se pudo cerrar el periodo. Intenta de nuevo."));
    EXPECT_EQ(top<ClosePeriodDialog>(), dialog);
    EXPECT_FALSE(dialog->isProcessing());
    EXPECT_TRUE(email->isEnabled());
    EXPECT_FALSE(email->isChecked());
    EXPECT_EQ(stored(period).status, PeriodStatus::active);
}

// The account may close periods but not print, so the dialog carries a note and asking for paper
// brings up the password. Refusing it gives up the report alone: the period still closes, and its
// print status stays empty as if no print had been asked for.
TEST_F(PayrollHubTest, ACancelledPasswordDropsOnlyThePrinting) {
    account(QStringLiteral("cierre"), {QStringLiteral("planilla.cerrarperiodo")});
    login(QStringLiteral("cierre"));
    const qint64 period = openPeriod();
    show(new EmployeesScreen(deps));
    click(action());
    auto* dialog = top<ClosePeriodDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(in<QLabel>(dialog, QStringLiteral("closePeriodPrintNote")), nullptr);
    // Mail is on by default; switching it off keeps the final toast to the bare "Periodo cerrado".
    in<QCheckBox>(dialog, QStringLiteral("closePeriodEmail"))->setChecked(false);
    in<QCheckBox>(dialog, QStringLiteral("closePeriodPrint"))->setChecked(true);
    click(in<QPushButton>(dialog, QStringLiteral("closePeriodConfirm")));
    ASSERT_EQ(host->count(), 2);  // the administrator's password over the dialog
    // Dismisses the password dialog only; the closing dialog beneath goes on and leaves by itself
    // once the period is closed.
    host->top()->dismiss();
    waitFor([&] { return host->count() == 0; });
    EXPECT_EQ(toastText(), QStringLiteral("Periodo cerrado"));
    EXPECT_EQ(stored(period).status, PeriodStatus::closed);
    EXPECT_FALSE(stored(period).printStatus);
    EXPECT_FALSE(context.read(currentPeriodProvider).state());
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("periodStatusAction"))->text(),
              QStringLiteral("Abrir Periodo"));
}

}  // namespace
