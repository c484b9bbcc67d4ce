// A closing cut off after its close was stored (the program closed or
// killed while it printed, e-mailed or backed up): what it still owes is on
// record, the next login names the closing and offers its report, and each
// step then runs once.

#include "closing_fixture.h"

#include "core/app_paths.h"
#include "core/timer_wait.h"
#include "domain/printer_name.h"
#include "presentation/screens/register/closing/closing_after_steps.h"
#include "presentation/screens/register/closing/interrupted_closing_steps.h"
#include "presentation/widgets/common/app_dialog.h"
#include "support/power_cut_disk.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

class InterruptedClosing : public ClosingTest {
protected:
    InterruptedClosing() {
        // The e-mail waits while `hang` holds, as a send cut off would.
        context.override(closingReportMailerProvider, [this](AppContext&) {
            return std::make_shared<ClosingReportMailer>(
                [this](QString, int id, QString, QString, QString) -> QCoro::Task<void> {
                    ++mailsStarted;
                    if (hang) co_await waitFor(timers, 24h);
                    sent.push_back(id);
                });
        });
        general([](GeneralSettingsModel& s) { s.businessEmail = QStringLiteral("duena@example.com"); });
        closingSettings([](ClosingPreviewModel& s) {
            s.autoPrint = true;
            s.printerName = QStringLiteral("Caja");
            s.emailClosureReportEnabled = true;
        });
        backup.due = true;
        window->show();
        settle();
    }
    ~InterruptedClosing() override {
        host->closeAll();
        settle();
    }
    // The next login's offer, answered with `accept`; true when it was shown.
    bool offer(bool accept) {
        bool done = false;
        bool shown = false;
        QCoro::Task<void> offering = run(done);
        settle();
        if (qobject_cast<AppDialog*>(topDialog())) {
            shown = true;
            message = inDialog<QLabel>("appDialogMessage")->text();
            click(inDialog<QPushButton>(accept ? "appDialogConfirm" : "appDialogCancel"));
        }
        test_support::advanceUntil(
            timers, [&] { return done; }, 60s);
        settle();
        return shown;
    }

    QCoro::Task<void> run(bool& done) {
        QCoro::Task<void> offering = offerInterruptedClosingSteps(window.get(), registerScreenDeps(context));
        co_await std::move(offering);
        done = true;
    }

    bool hang = false;
    int mailsStarted = 0;
    std::vector<int> sent;
    QString message;
};

}  // namespace

TEST_F(InterruptedClosing, CutOffInItsEmailTheNextLoginNamesItAndRunsWhatIsOwedOnce) {
    hang = true;
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1500)});
    QCoro::Task<ClosingOutcome> closing = FiscalClosureService::saveFiscalClosureDetails(
        closure, registerScreenDeps(context), window.get(), {{"Efectivo", "1500"}}, {});
    test_support::advanceUntil(timers, [&] { return mailsStarted == 1; });
    // Where the run stops: closed and printed, the e-mail and the backup owed.
    EXPECT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(ClosingAfterStepsFile::read(), (ClosingAfterSteps{closure, false, true, true}));

    hang = false;
    ASSERT_TRUE(offer(true));
    EXPECT_TRUE(message.startsWith(QStringLiteral("El cierre de caja #%1 quedó guardado").arg(closure)));
    EXPECT_EQ(printing->sent().size(), 1u) << "the report printed before is not printed again";
    EXPECT_EQ(sent, std::vector<int>{int(closure)});
    // Asked once before the close, to know whether it is owed.
    EXPECT_EQ(backup.calls, (QStringList{"isDue onClosure", "isDue onClosure", "run onClosure"}));
    EXPECT_FALSE(QFile::exists(ClosingAfterStepsFile::filePath()));
    EXPECT_FALSE(offer(true)) << "nothing is owed any more";
    EXPECT_EQ(sent.size(), 1u);

    // The cut-off run itself never comes back in a killed program; here it
    // is let go only to end the test.
    timers.advance(24h);
    test_support::advanceUntil(
        timers, [&] { return closing.isReady(); }, 60s);
    settle();
}

TEST_F(InterruptedClosing, CutOffRightAfterItsCloseTheReportIsOfferedAndEachStepRunsOnce) {
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1500)});
    closingSettings([](ClosingPreviewModel& s) { s.autoPrint = false; });
    close(closure, {{"Efectivo", "1500"}});
    ASSERT_EQ(stored(closure).status, ClosureStatus::closed);
    EXPECT_FALSE(QFile::exists(ClosingAfterStepsFile::filePath())) << "a finished closing owes nothing";
    // What a run killed right after the close leaves.
    ASSERT_TRUE(ClosingAfterStepsFile::write({closure, true, true, true}));
    sent.clear();
    backup.calls.clear();

    ASSERT_TRUE(offer(true));
    EXPECT_TRUE(message.contains(QStringLiteral("¿Desea imprimir su reporte ahora?")));
    EXPECT_EQ(printing->sent().size(), 1u) << "asked for, it prints without automatic printing";
    EXPECT_EQ(sent, std::vector<int>{int(closure)});
    EXPECT_EQ(backup.calls, (QStringList{"isDue onClosure", "run onClosure"}));
    EXPECT_FALSE(offer(true));
}

TEST_F(InterruptedClosing, RefusedOrStaleNothingRuns) {
    const qint64 closure = openRegister();
    // A record whose close never happened (killed before it) is dropped.
    ASSERT_TRUE(ClosingAfterStepsFile::write({closure, true, true, true}));
    EXPECT_FALSE(offer(true));
    EXPECT_FALSE(QFile::exists(ClosingAfterStepsFile::filePath()));

    closingSettings([](ClosingPreviewModel& s) { s.autoPrint = false; });
    close(closure, {{"Efectivo", "0"}});
    sent.clear();
    backup.calls.clear();
    ASSERT_TRUE(ClosingAfterStepsFile::write({closure, true, true, true}));
    ASSERT_TRUE(offer(false));
    EXPECT_TRUE(printing->sent().empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(backup.calls.isEmpty());
    EXPECT_FALSE(offer(true)) << "refused once, not offered again";
}

TEST(ClosingAfterStepsRecord, ReadsOnlyARecordItWrote) {
    const ClosingAfterSteps owed{12, true, false, true};
    EXPECT_EQ(ClosingAfterStepsFile::fromJson(ClosingAfterStepsFile::toJson(owed)), owed);
    for (const char* bad : {"", "[]", "{}", "null", R"({"closureId":0,"print":true,"mail":true,"backup":true})",
                            R"({"closureId":"12","print":true,"mail":true,"backup":true})",
                            R"({"closureId":12,"print":1,"mail":true,"backup":true})",
                            R"({"closureId":12,"print":true,"mail":true})", "{\"closureId\":12,"})
        EXPECT_FALSE(ClosingAfterStepsFile::fromJson(QByteArray(bad))) << bad;
}

// Cut at any step of its files, a closing is either still open or closed
// with its owed steps on the disk: what the shop set up, and no more.
TEST_F(InterruptedClosing, ACloseCutAtAnyStepOwesWhatTheShopSetUp) {
    const qint64 closure = openRegister();
    sell({}, {paid(cash, 1500)});
    closingSettings([](ClosingPreviewModel& s) { s.printerName = kNoPrinterName; });
    PowerCutDisk disk({dir.path(), AppPaths::applicationSupport()});
    disk.cutNow(QStringLiteral("antes del cierre"));
    close(closure, {{"Efectivo", "1500"}});
    const std::vector<PowerCutDisk::Cut> cuts = disk.cuts();
    ASSERT_GE(cuts.size(), 5u);
    EXPECT_TRUE(backup.calls.contains(QStringLiteral("run onClosure")));
    int closedStates = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const std::string when = cuts[i].when.toStdString();
        SqliteConnection copy(cuts[i].copy + QStringLiteral("/0/app_database.sqlite"));
        const bool closed =
            DatabaseFixture::rows(copy, QStringLiteral("SELECT status FROM fiscal_closures WHERE id = %1").arg(closure))
                .value(0) == QLatin1String("closed");
        QFile file(cuts[i].copy + QStringLiteral("/1/closing_after_steps.json"));
        const std::optional<ClosingAfterSteps> owed =
            file.open(QIODevice::ReadOnly) ? ClosingAfterStepsFile::fromJson(file.readAll()) : std::nullopt;
        EXPECT_FALSE(owed && owed->print) << when << ": no printer, no print owed";
        if (!closed) continue;
        ++closedStates;
        // The last cut comes after the backup ran and the record went.
        if (i + 1 == cuts.size()) {
            EXPECT_FALSE(owed) << when;
            continue;
        }
        ASSERT_TRUE(owed) << when << ": closed without its owed steps";
        EXPECT_EQ(owed->closureId, closure);
        EXPECT_TRUE(owed->backup) << when;
    }
    EXPECT_GE(closedStates, 2);
}
