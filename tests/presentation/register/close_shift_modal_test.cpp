// The shift count on screen over the register scene: what a close stores,
// the lock, a failing report, a failed load, double confirmation and the
// rights behind the money buttons.

#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/register/cash_screens_fixture.h"
#include "presentation/register/count_modal_driver.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"
#include "presentation/screens/register/shifts/shift_report_output.h"
#include "presentation/widgets/common/permission_gate.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <nlohmann/json.hpp>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Stands in for the report output and keeps what it was given. The data is recorded before the
// optional throw, so a failing report still shows how often it was attempted.
class RecordingShiftReport final : public ShiftReportOutput {
public:
    void start(const QWidget*, ClosingReportData data, ClosingPreviewModel settings, PrintOutputs) override {
        maps.push_back(std::move(data));
        printers.push_back(settings.printerName);
        if (fail) throw std::runtime_error("la impresora no responde");
    }
    std::vector<ClosingReportData> maps;
    QStringList printers;
    bool fail = false;
};

class CloseShiftModalTest : public CountModalDriver<CashScreensTest> {
protected:
    CloseShiftModalTest() {
        context.override(shiftReportOutputProvider,
                         [this](AppContext&) { return AppContext::borrowed<ShiftReportOutput>(report); });
        // The settings are read, changed and saved back, so the fields not named here keep their
        // values. The printer name is what the report later has to receive.
        ClosingPreviewModel closing = db.closingSettingsDao().getSettings();
        closing.autoPrint = true;
        closing.printerName = QStringLiteral("Caja");
        db.closingSettingsDao().saveSettings(closing);
        // A card amount of one cent: the table leaves it out, the close stores it.
        CashMovementsCompanion cent = CashMovementsCompanion::insert(scene.closure, 0.01, QStringLiteral("add"));
        cent.methodId = scene.card;
        cent.userId = scene.beto;
        cent.workShiftId = scene.betoShift;
        db.cashMovements().insert(cent);
        window->show();
        settle();
    }
    // Closes what is still open while the members exist. The waiting coroutine writes to result
    // and finished, so it has to end before they are destroyed.
    ~CloseShiftModalTest() override {
        host->closeAll();
        settle();
    }

    // Opens the count for a shift that must exist, since the lookup is dereferenced unchecked.
    // Returns null if another dialog is on top. The totals are not loaded yet at this point; the
    // tests advance 300 ms for that.
    CloseShiftModal* open(qint64 shiftId) {
        running.emplace(run(*context.read(workShiftRepositoryProvider).getShiftById(shiftId)));
        settle();
        return qobject_cast<CloseShiftModal*>(topDialog());
    }
    // The shift is taken by value so that it lives in the coroutine's frame instead of depending
    // on the caller's temporary.
    QCoro::Task<void> run(WorkShiftModel shift) {
        QCoro::Task<std::optional<bool>> shown =
            CloseShiftModal::present(window.get(), registerScreenDeps(context), std::move(shift));
        result = co_await std::move(shown);
        // Set apart from the result because leaving the count also ends it, with an empty result.
        // Without this flag that would look the same as a count still on screen.
        finished = true;
    }
    void enter(QWidget* to) {
        QTest::keyClick(to, Qt::Key_Return);
        settle();
    }
    // The shift as "status|reported|difference|note", with "-" for a missing note. The columns are
    // read from the table, so they show what was stored and not what the screen holds.
    QString shiftRow(qint64 shiftId) {
        return rows(db.connection(), QStringLiteral("SELECT status, reported_cash, difference, IFNULL(observations, "
                                                    "'-') FROM work_shifts WHERE id = %1")
                                         .arg(shiftId))
            .join(u';');
    }
    // One text per stored detail, in the order of insertion, as
    // "method|expected|counted|difference".
    QStringList details(qint64 shiftId) {
        return rows(db.connection(), QStringLiteral("SELECT payment_method, expected_amount, counted_amount, "
                                                    "difference FROM work_shift_details WHERE work_shift_id = %1 "
                                                    "ORDER BY id")
                                         .arg(shiftId));
    }
    // Reads the flag from the database rather than from the settings notifier, since what matters
    // is that it was really saved.
    bool storedClosingInProcess() { return db.generalSettingsDao().getSettings().isClosingInProcess; }

    RecordingShiftReport report;
    std::optional<QCoro::Task<void>> running;
    std::optional<bool> result;
    bool finished = false;
};

}  // namespace

TEST_F(CloseShiftModalTest, AClosedCountStoresOneDetailPerExpectedMethodAndAnswersTrue) {
    login(QStringLiteral("beto"));
    CloseShiftModal* modal = open(scene.betoShift);
    ASSERT_TRUE(modal);
    EXPECT_EQ(inDialog<QLabel>("closeShiftTitle")->text(), QStringLiteral("Arqueo de Turno #%1").arg(scene.betoShift));
    // Until the totals are there the confirm button is off, so a shift cannot be closed against
    // expected amounts that are still missing.
    EXPECT_FALSE(modal->totalsLoaded());
    EXPECT_FALSE(inDialog<QPushButton>("closeShiftConfirm")->isEnabled());
    advance(300ms);
    ASSERT_TRUE(modal->totalsLoaded());
    EXPECT_EQ(inDialog<QLabel>("closeShiftOpening")->text(), QStringLiteral("Base Caja: ₡5,000.00"));
    EXPECT_TRUE(count("Efectivo"));
    EXPECT_TRUE(count("Sinpe"));
    EXPECT_FALSE(count("Tarjeta"));  // 0.01 has no row

    type("Efectivo", "10200");
    EXPECT_EQ(count("Efectivo")->text(), "10,200");
    // Counted 10200 against 10400.01 expected: 200 short on Sinpe and 0.01 on the card, which has
    // no row to type into.
    EXPECT_NEAR(modal->difference(), -200.01, 1e-9);  // Sinpe left empty counts as 0
    click(inDialog<QPushButton>("closeShiftConfirm"));
    auto* summary = qobject_cast<ShiftClosureSummaryDialog*>(topDialog());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->property("summaryCase").toString(), "Faltante Detectado");
    EXPECT_EQ(summary->findChild<QLabel*>("shiftSummaryAmount")->text(), "₡-200.01");
    click(summary->findChild<QPushButton*>("shiftSummaryConfirm"));

    // The reported cash is the Efectivo count alone, while the difference covers every method.
    EXPECT_EQ(shiftRow(scene.betoShift), "closed|10200.0|-200.01|-");
    // The details follow the expected methods, not the visible rows, so the card is stored with a
    // count of 0 and a difference of -0.01.
    EXPECT_EQ(details(scene.betoShift),
              (QStringList{"Efectivo|10200.0|10200.0|0.0", "Tarjeta|0.01|0.0|-0.01", "Sinpe|200.0|0.0|-200.0"}));
    ASSERT_EQ(report.maps.size(), 1u);
    EXPECT_EQ(report.maps[0]["reportTitle"], "REPORTE DE TURNO");
    EXPECT_EQ(report.maps[0]["userOpen"], "beto");
    EXPECT_EQ(report.printers, QStringList{"Caja"});
    EXPECT_EQ(toastText(), "Turno cerrado correctamente");
    // The shift is already closed and the toast shown, but the modal stays for a moment before it
    // hands back its answer.
    EXPECT_FALSE(finished);
    advance(800ms);
    ASSERT_TRUE(finished);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(context.read(workShiftRepositoryProvider).getShiftById(scene.betoShift)->status == "open");
}

TEST_F(CloseShiftModalTest, ACountAboveTheLargestAmountIsRefusedAndKept) {
    login(QStringLiteral("beto"));
    CloseShiftModal* modal = open(scene.betoShift);
    ASSERT_TRUE(modal);
    advance(300ms);
    ASSERT_TRUE(modal->totalsLoaded());
    type("Efectivo", "99999999999999.99");
    // Taken back from the field after typing, so the later comparison does not depend on how the
    // field formats such a number.
    const QString typed = count("Efectivo")->text();
    click(inDialog<QPushButton>("closeShiftConfirm"));
    EXPECT_EQ(topDialog(), modal) << "no summary is shown";
    EXPECT_EQ(toastText(), "El monto no puede ser mayor a ₡999,999,999.99.");
    EXPECT_EQ(count("Efectivo")->text(), typed);
    // The limit is checked before the summary appears, so a refused amount never reaches the
    // stored shift.
    EXPECT_EQ(context.read(workShiftRepositoryProvider).getShiftById(scene.betoShift)->status, QStringLiteral("open"));
}

TEST_F(CloseShiftModalTest, EmptyCountsCloseAtZeroWithTheNoteAndReviewingChangesNothing) {
    login(QStringLiteral("ana"));
    CloseShiftModal* modal = open(scene.anaShift);
    advance(300ms);
    ASSERT_TRUE(modal->totalsLoaded());
    // The three expected amounts of ana's shift: 27500 + 2500 + 1500.
    EXPECT_DOUBLE_EQ(modal->totalExpected(), 31500.0);
    click(inDialog<QPushButton>("closeShiftConfirm"));
    // Going back from the summary must leave the count on screen and the shift open; nothing is
    // written until the summary is confirmed.
    click(topDialog()->findChild<QPushButton*>("shiftSummaryReview"));
    EXPECT_EQ(topDialog(), modal);
    EXPECT_EQ(shiftRow(scene.anaShift).section(u'|', 0, 0), "open");

    click(inDialog<QPushButton>("closeShiftAddNote"));
    // The spaces around the note are there to be trimmed, both in the modal and in the stored row.
    topDialog()->findChild<QPlainTextEdit*>("addObservationField")->setPlainText("  Sin contar  ");
    click(topDialog()->findChild<QPushButton*>("addObservationSave"));
    EXPECT_EQ(modal->observation(), std::optional<QString>("Sin contar"));
    click(inDialog<QPushButton>("closeShiftConfirm"));
    click(topDialog()->findChild<QPushButton*>("shiftSummaryConfirm"));
    // Nothing was typed, so each method counts as 0 and the whole 31500 is missing. An empty count
    // is accepted, not refused.
    EXPECT_EQ(shiftRow(scene.anaShift), "closed|0.0|-31500.0|Sin contar");
    EXPECT_EQ(details(scene.anaShift),
              (QStringList{"Efectivo|27500.0|0.0|-27500.0", "Tarjeta|2500.0|0.0|-2500.0", "Sinpe|1500.0|0.0|-1500.0"}));
    advance(CloseShiftModal::kCloseAfterSuccess);
    EXPECT_TRUE(finished);
}

TEST_F(CloseShiftModalTest, AFailingReportStillClosesOnceAndAnswersTrue) {
    report.fail = true;
    login(QStringLiteral("beto"));
    open(scene.betoShift);
    advance(300ms);
    // The extra cent in cash makes up for the card's missing one: 10200.01 + 200 = 10400.01. The
    // shift is balanced as a whole, although two of its details are off by a cent.
    type("Efectivo", "10200.01");
    type("Sinpe", "200");
    click(inDialog<QPushButton>("closeShiftConfirm"));
    EXPECT_EQ(topDialog()->property("summaryCase").toString(), "Caja Balanceada");
    click(topDialog()->findChild<QPushButton*>("shiftSummaryConfirm"));
    advance(800ms);
    ASSERT_TRUE(finished);
    EXPECT_EQ(result, std::optional<bool>(true));
    // The report threw, yet it was started once and not tried again, and the close was neither
    // undone nor repeated.
    EXPECT_EQ(report.maps.size(), 1u);
    EXPECT_EQ(details(scene.betoShift).size(), 3);
}

TEST_F(CloseShiftModalTest, EnterTwiceOpensOneSummaryAndClosesOnce) {
    login(QStringLiteral("beto"));
    CloseShiftModal* modal = open(scene.betoShift);
    advance(300ms);
    type("Efectivo", "10200.01");
    QLineEdit* field = count("Efectivo");
    enter(field);
    // The field still receives this key press although the summary is already open, so the modal
    // itself has to ignore the second confirmation.
    enter(field);
    EXPECT_EQ(host->count(), 2);  // the count and one summary
    click(topDialog()->findChild<QPushButton*>("shiftSummaryConfirm"));
    // Saving lasts from the confirmation until the modal closes, and that is the window in which a
    // repeated confirmation could store the details twice.
    EXPECT_TRUE(modal->isSaving());
    enter(field);
    // Called directly to get past the disabled or covered widgets: the guard must sit in the
    // handler and not only in the button.
    modal->handleConfirm();
    settle();
    // Only the count is left, so neither attempt opened another summary.
    EXPECT_EQ(host->count(), 1);
    advance(800ms);
    EXPECT_TRUE(finished);
    EXPECT_EQ(details(scene.betoShift).size(), 3);
    EXPECT_EQ(report.maps.size(), 1u);
}

TEST_F(CloseShiftModalTest, ALockedCountRefusesEscapeAndClearsTheFlagOnlyAfterTheClose) {
    // The setting has to be on before the count opens, because the lock is expected from the first
    // moment.
    ASSERT_TRUE(settings().updateBlockClosingExit(true).ok());
    login(QStringLiteral("beto"));
    CloseShiftModal* modal = open(scene.betoShift);
    ASSERT_TRUE(modal);
    // Locked from the first frame, before the totals' pause.
    EXPECT_TRUE(modal->isLocked());
    EXPECT_TRUE(storedClosingInProcess());
    EXPECT_FALSE(inDialog<QPushButton>("closeShiftCancel")->isVisible());
    advance(300ms);
    // Escape is sent to the field and to the modal itself, since either could handle the key and
    // close the dialog.
    QTest::keyClick(count("Efectivo"), Qt::Key_Escape);
    QTest::keyClick(modal, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(finished);
    EXPECT_TRUE(storedClosingInProcess());

    click(inDialog<QPushButton>("closeShiftConfirm"));
    click(topDialog()->findChild<QPushButton*>("shiftSummaryConfirm"));
    advance(800ms);
    EXPECT_TRUE(finished);
    // The stored flag outlives the refused attempts to leave and is gone once the shift has been
    // closed.
    EXPECT_FALSE(storedClosingInProcess());
}

TEST_F(CloseShiftModalTest, TheAdministratorIsNeverLockedAndEscapeLeavesWithNothing) {
    ASSERT_TRUE(settings().updateBlockClosingExit(true).ok());
    loginAsAdmin();
    CloseShiftModal* modal = open(scene.betoShift);
    EXPECT_FALSE(modal->isLocked());
    EXPECT_FALSE(storedClosingInProcess());
    advance(300ms);
    QTest::keyClick(count("Efectivo"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(finished);
    // Checks that there is no answer at all. An optional holding false would count as set and fail
    // here, so leaving is told apart from answering no.
    EXPECT_FALSE(result);
    EXPECT_EQ(shiftRow(scene.betoShift).section(u'|', 0, 0), "open");
}

TEST_F(CloseShiftModalTest, AFailedLoadOffersARetryAndNoClose) {
    login(QStringLiteral("beto"));
    // Takes the table away so that loading the totals fails, and gives it back further down for
    // the retry.
    db.connection().execute(QStringLiteral("ALTER TABLE cash_movements RENAME TO moved_away"));
    CloseShiftModal* modal = open(scene.betoShift);
    advance(300ms);
    EXPECT_TRUE(inDialog<QLabel>("closeShiftError")->text().startsWith("Error cargando totales: "));
    EXPECT_FALSE(inDialog<QPushButton>("closeShiftConfirm")->isEnabled());
    // Confirming directly, past the disabled button, must do nothing either while the totals are
    // missing.
    modal->handleConfirm();
    settle();
    EXPECT_EQ(topDialog(), modal);

    db.connection().execute(QStringLiteral("ALTER TABLE moved_away RENAME TO cash_movements"));
    // The retry loads at once, without the 300 ms that the first load waits for.
    click(inDialog<QPushButton>("closeShiftRetry"));
    EXPECT_TRUE(inDialog<QPushButton>("closeShiftConfirm")->isEnabled());
    EXPECT_DOUBLE_EQ(modal->totalExpected(), 10400.01);
}

TEST_F(CloseShiftModalTest, MovingMoneyFollowsTheRegistersRights) {
    login(QStringLiteral("beto"));
    open(scene.betoShift);
    advance(300ms);
    // The button can still be pressed without the right; the press answers with the denial message
    // and opens nothing.
    click(inDialog<QPushButton>("closeShiftWithdrawMoney"));
    EXPECT_EQ(toastText(), PermissionGate::kDeniedMessage);
    EXPECT_FALSE(qobject_cast<AddWithdrawByMethodModal*>(topDialog()));

    grant(scene.beto, {QStringLiteral("caja.agregar")});
    // Logs in again after the grant, with the count still open, so the next press is judged with
    // the new right.
    login(QStringLiteral("beto"));
    auto* modal = qobject_cast<CloseShiftModal*>(topDialog());
    ASSERT_TRUE(modal);
    type("Efectivo", "500");
    click(inDialog<QPushButton>("closeShiftAddMoney"));
    ASSERT_TRUE(qobject_cast<AddWithdrawByMethodModal*>(topDialog()));
    // Leaving the money dialog, even without a movement, returns to a count whose totals are
    // loaded.
    host->top()->dismiss();
    settle();
    EXPECT_EQ(topDialog(), modal);
    EXPECT_TRUE(modal->totalsLoaded());
    EXPECT_EQ(count("Efectivo")->text(), "500");  // typed counts survive the reload
}

TEST_F(CloseShiftModalTest, TheAccumulatedInvoicesButtonShowsTheirCount) {
    login(QStringLiteral("beto"));
    ASSERT_TRUE(settings().updateAccumulatedInvoiceEnabled(true).ok());
    open(scene.betoShift);
    advance(300ms);
    auto* badge = inDialog<QLabel>("closeShiftAccumulatedBadge");
    EXPECT_TRUE(inDialog<QPushButton>("closeShiftAccumulated")->isVisible());
    // With no invoices the button is visible but the badge is hidden, so no zero is shown.
    EXPECT_FALSE(badge->isVisible());
    addAccumulatedInvoice(context, scene.closure, QStringLiteral("Pan"), 1500);
    addAccumulatedInvoice(context, scene.closure, std::nullopt, 300);
    settle();
    EXPECT_TRUE(badge->isVisible());
    // The badge shows the number of invoices, not their sum, and follows additions made while the
    // count is open.
    EXPECT_EQ(badge->text(), "2");
}

TEST_F(CloseShiftModalTest, AShiftClosedElsewhereIsNotClosedAgainAndStillAnswersTrue) {
    login(QStringLiteral("beto"));
    open(scene.betoShift);
    advance(300ms);
    // Closes the shift behind the modal's back, with a single counted method, while the modal
    // still shows it as open.
    context.read(fiscalClosureProvider).closeCurrentShift({}, {{"Efectivo", 1.0}}, {}, scene.betoShift, -1.0, 0.0);
    click(inDialog<QPushButton>("closeShiftConfirm"));
    click(topDialog()->findChild<QPushButton*>("shiftSummaryConfirm"));
    EXPECT_EQ(toastText(), "El turno ya estaba cerrado.");
    advance(800ms);
    EXPECT_EQ(result, std::optional<bool>(true));
    // Still the one detail of the first close. The second attempt added no rows and started no
    // report, but the caller gets true because the shift is closed, which is what it asked for.
    EXPECT_EQ(details(scene.betoShift), QStringList{"Efectivo|1.0|0.0|-1.0"});
    EXPECT_TRUE(report.maps.empty());
}

TEST_F(CloseShiftModalTest, AHiddenResultIsRevealedByTheAdministratorAndUnlocksTheCount) {
    // Gives the administrator a known password, needed below to reveal the result.
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    ASSERT_TRUE(settings().updateShowCurrentSaleData(true).ok());
    ASSERT_TRUE(settings().updateHideCashInClosing(true).ok());
    ASSERT_TRUE(settings().updateHideClosingIndicator(true).ok());
    login(QStringLiteral("beto"));
    CloseShiftModal* modal = open(scene.betoShift);
    advance(300ms);
    type("Efectivo", "10000");
    click(inDialog<QPushButton>("closeShiftConfirm"));
    auto* summary = qobject_cast<ShiftClosureSummaryDialog*>(topDialog());
    ASSERT_TRUE(summary);
    // While the result is hidden the summary asks a neutral question, so its heading does not give
    // away that money is missing.
    EXPECT_EQ(summary->property("summaryCase").toString(), "¿Deseas cerrar el turno?");
    auto* hidden = summary->findChild<QPushButton*>("shiftSummaryHidden");
    EXPECT_EQ(hidden->text(), "Resultado oculto");

    click(hidden);
    ASSERT_TRUE(inDialog<QLineEdit>("adminUnlockPassword"));
    inDialog<QLineEdit>("adminUnlockPassword")->setText(QString::fromLatin1(kPassword));
    click(inDialog<QPushButton>("adminUnlockConfirm"));
    // The password check takes an unspecified amount of manual time, so time is advanced until the
    // unlock dialog has gone and the summary is on top again.
    test_support::advanceUntil(timers, [&] { return topDialog() == summary; });
    settle();
    EXPECT_EQ(summary->property("summaryCase").toString(), "Faltante Detectado");
    // 10000 counted against 10400.01 expected.
    EXPECT_EQ(summary->findChild<QLabel*>("shiftSummaryAmount")->text(), "₡-400.01");
    // The unlock reaches the count behind the summary too, so going back does not hide the figures
    // again.
    EXPECT_TRUE(modal->isUnlocked());
    click(summary->findChild<QPushButton*>("shiftSummaryReview"));
    EXPECT_FALSE(modal->findChild<QWidget*>("closureHiddenNotice")->isVisible());
    // The administrator's password only unlocks the figures; beto stays the logged-in user.
    EXPECT_EQ(context.read(authProvider).state().user->username, "beto");
}
