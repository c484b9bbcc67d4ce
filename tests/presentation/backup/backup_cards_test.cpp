// The export and restore cards on the backup page, offscreen on manual time,
// over a repository whose export and restore take as long as the test says:
// the questions that change nothing, the 13 s of progress and its steps, the
// end of the program, a resize in the middle and the busy export button.

#include "core/app_terminator.h"
#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "core/timer_wait.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/worker/database_worker.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/providers/platform/file_dialogs_provider.h"
#include "presentation/screens/settings/backup/backup_restore_dialogs.h"
#include "presentation/screens/settings/backup/backup_restore_flow.h"
#include "presentation/screens/settings/backup/backup_screen.h"
#include "support/database_fixture.h"
#include "support/fakes/fake_file_dialogs.h"
#include "support/screen_driver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using std::chrono::milliseconds;

// Keeps the exit codes instead of ending the process, so a test can see both that the exit was
// asked for and that it was not.
class RecordingTerminator final : public AppTerminator {
public:
    void terminate(int exitCode) override { codes.push_back(exitCode); }
    std::vector<int> codes;
};

// Export and restore that last `exportTime` and `restoreTime` of manual time.
class TimedRepository final : public BackupRepository {
public:
    TimedRepository(AppDatabase& database, DatabaseWorker& worker, const Clock& clock, Timers& timers)
        : BackupRepository(database, worker, clock), _timers(timers) {}

    // The call is counted before the first wait, so a test sees it right after the click. The
    // outcome is read after the wait, and an error takes precedence over exportSaved.
    QCoro::Task<bool> exportDatabase() override {
        ++exports;
        co_await waitFor(_timers, exportTime);
        if (exportError) throw std::runtime_error(exportError->toStdString());
        co_return exportSaved;
    }
    // The file and the progress object are stored before the wait, so both are available as soon
    // as the restore has started. This fake reports nothing on its own: a test that wants progress
    // reports calls them on work itself.
    QCoro::Task<void> restoreFromImport(QString file,
                                        std::shared_ptr<backup_restore::RestoreProgress> progress) override {
        restored.push_back(file);
        work = std::move(progress);
        co_await waitFor(_timers, restoreTime);
        if (restoreError) throw std::runtime_error(restoreError->toStdString());
    }

    milliseconds exportTime{0};
    bool exportSaved = true;
    std::optional<QString> exportError;
    milliseconds restoreTime{0};
    std::optional<QString> restoreError;
    int exports = 0;
    std::vector<QString> restored;
    std::shared_ptr<backup_restore::RestoreProgress> work;  // what the restore was handed

private:
    Timers& _timers;
};

class BackupCardsTest : public DatabaseFixture, protected test_support::ScreenKit {
public:
    // The overrides have to be in place before show(), which builds the screen's dependencies from
    // this context. The borrowed objects stay owned by the fixture.
    void SetUp() override {
        database = open();
        worker = std::make_unique<DatabaseWorker>(path(), database->connection().sharedBus());
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        context.override(fileDialogsProvider,
                         [this](AppContext&) { return AppContext::borrowed<platform::FileDialogs>(dialogs); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(appTerminatorProvider,
                         [this](AppContext&) { return AppContext::borrowed<AppTerminator>(terminator); });
        // The provider owns the repository, and the fixture keeps only a plain pointer to it. It
        // is set when the factory runs, so tests configure the repository after show(), and it
        // must not be used once the window and its provider are gone.
        context.override(backupProviderFactoryProvider, [this](AppContext&) {
            return std::make_shared<BackupProviderFactory>([this](AppContext&, QWidget*) {
                auto made = std::make_unique<TimedRepository>(*database, *worker, clock, timers);
                repository = made.get();
                made->useFileDialogs(&dialogs);
                // A user named admin passes the permission checks without any keys listed.
                AuthState admin;
                admin.user = UserModel{1, QStringLiteral("admin"), {}, true, {}};
                return std::make_unique<BackupProvider>(std::move(made), [admin] { return admin; });
            });
        });
    }
    // The window goes first, because the screen in it reaches the repository, which works on the
    // worker and the database. The worker follows while the database whose bus it was given still
    // exists.
    void TearDown() override {
        window.reset();
        worker.reset();
    }

    // The width selects the layout: at 1400 the cards stand side by side, at 1000 they do not. The
    // window owns the screen, the host and the toast, so those pointers are valid until it is
    // reset.
    void show(int width) {
        window = std::make_unique<QWidget>();
        window->resize(width, 900);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        screen = new BackupScreen(backupScreenDeps(context), window.get());
        column->addWidget(screen);
        host = new DialogHost(nullptr, window.get());
        toast = new Toast(window.get(), timers);
        window->show();
        settle();
    }
    // Steps of 50 ms keep each resumed wait close to its due time; a longer
    // step serves a stretch where nothing is due but the end.
    void advance(milliseconds span, milliseconds step = milliseconds(50)) {
        for (milliseconds done{0}; done < span; done += step) {
            // The last step is cut to what remains, so the total is exact: a span of 120 ms runs
            // as 50, 50 and 20.
            timers.advance(std::min(step, span - done));
            settle();
        }
    }
    template <class T>
    T* find(const char* name) const {
        return test_support::named<T>(window.get(), name);
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on. The check for an
    // enabled button matters because Qt ignores click() on a disabled one, and the test would fail
    // later with a less clear message.
    void click(const char* name) {
        auto* button = find<QPushButton>(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
        settle();
    }
    // Confirmed and a file chosen: the progress is open at manual time 0.
    void startRestore() {
        // The answer is queued first, since confirming the question opens the file dialog at once.
        dialogs.answer(QStringLiteral("/media/usb/backup_20250301_1842.json"));
        click("backupRestoreButton");
        click("backupSafetyConfirm");
        ASSERT_TRUE(progress());
    }
    // Looked up anew on each call, so a closed dialog shows as null and not as a stale pointer.
    BackupRestoreProgressDialog* progress() const {
        return window->findChild<BackupRestoreProgressDialog*>(QStringLiteral("backupRestoreProgress"));
    }
    QWidget* restoredDialog() const { return find<QWidget>("backupRestoredDialog"); }
    // A hidden toast counts as no message, whatever text it still holds.
    QString toastText() const { return toast->isVisible() ? toast->text() : QString(); }

    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<DatabaseWorker> worker;
    ManualClock clock{QDateTime(QDate(2025, 3, 7), QTime(18, 5, 42))};
    ManualTimers timers{&clock};
    FakeFileDialogs dialogs;
    RecordingTerminator terminator;
    AppContext context;
    TimedRepository* repository = nullptr;
    std::unique_ptr<QWidget> window;
    BackupScreen* screen = nullptr;
    DialogHost* host = nullptr;
    Toast* toast = nullptr;
};

TEST_F(BackupCardsTest, SayingNoOrChoosingNoFileChangesNothing) {
    show(1400);
    struct Case {
        const char* name;
        std::function<void(BackupCardsTest&)> answer;
        int fileDialogs;
    };
    const Case cases[] = {
        {"the safe button", [](BackupCardsTest& t) { t.click("backupSafetyCancel"); }, 0},
        {"Escape",
         [](BackupCardsTest& t) {
             QTest::keyClick(t.host->top(), Qt::Key_Escape);
             t.settle();
         },
         0},
        {"no file chosen", [](BackupCardsTest& t) { t.click("backupSafetyConfirm"); }, 1},
    };
    // The fake keeps its list of opened dialogs across the cases, so the expected number adds up:
    // 0, 0, then 1. In that last case no answer was queued, which stands for a user who chooses
    // nothing.
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click("backupRestoreButton");
        ASSERT_TRUE(find<QWidget>("backupSafetyDialog"));
        EXPECT_EQ(find<QLabel>("backupSafetyTitle")->text(), QStringLiteral("¿Estás seguro?"));
        // A click on the barrier does not close it.
        QTest::mouseClick(host->top(), Qt::LeftButton, {}, QPoint(5, 5));
        settle();
        ASSERT_EQ(host->count(), 1);
        c.answer(*this);
        asked += c.fileDialogs;
        EXPECT_EQ(host->count(), 0);
        EXPECT_EQ(int(dialogs.opens().size()), asked);
        EXPECT_FALSE(progress());
        EXPECT_TRUE(repository->restored.empty());
        EXPECT_EQ(toastText(), QString());
    }
}

// The restore is set to 60 s and reports nothing, so the clock alone moves the seven steps. The
// percentage is the step's share of seven with the fraction dropped: the third is 300 / 7 = 42.86,
// shown as 42%.
TEST_F(BackupCardsTest, TheProgressStepsFollowTheClock) {
    show(1400);
    repository->restoreTime = milliseconds(60000);
    startRestore();
    EXPECT_EQ(progress()->message(), QStringLiteral("Iniciando motor..."));
    EXPECT_EQ(progress()->percentText(), QStringLiteral("0%"));
    struct Step {
        int at;
        const char* message;
        const char* percent;
    };
    const Step steps[] = {
        {0, "Verificando archivo...", "14%"},       {1000, "Limpiando base de datos...", "28%"},
        {3000, "Restaurando Inventario...", "42%"}, {5500, "Recuperando Usuarios...", "57%"},
        {7500, "Restaurando Ventas...", "71%"},     {10000, "Aplicando Configuración...", "85%"},
        {11500, "Finalizando...", "100%"},
    };
    int now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        // Each step is checked on both sides of its time. For the one at 1000 the clock goes from
        // 1 to 990, where the message must not be there yet, and then to 1001. The step at 0 has
        // no earlier moment to check and skips this part.
        if (step.at > now + 10) {
            advance(milliseconds(step.at - 10 - now));
            now = step.at - 10;
            EXPECT_NE(progress()->message(), QString::fromUtf8(step.message));
        }
        advance(milliseconds(step.at + 1 - now));
        now = step.at + 1;
        EXPECT_EQ(progress()->message(), QString::fromUtf8(step.message));
        EXPECT_EQ(progress()->percentText(), QString::fromLatin1(step.percent));
        EXPECT_EQ(find<QLabel>("backupProgressPercent")->text(), QString::fromLatin1(step.percent));
    }
    EXPECT_EQ(repository->restored, std::vector<QString>{QStringLiteral("/media/usb/backup_20250301_1842.json")});
    // From 11501 this advances 48399 ms to 59900, just before the restore ends. The 200 ms after
    // it pass the 60 s mark, and the progress gives way to the final dialog.
    advance(milliseconds(60000 - 100 - now), milliseconds(1000));
    EXPECT_TRUE(progress());
    advance(milliseconds(200));
    EXPECT_FALSE(progress());
    EXPECT_TRUE(restoredDialog());
}

// The restore fails with no time set for it, yet the progress is still open at 12.95 s and no
// message has appeared. At 13.05 s it closes and the toast shows the repository's text behind a
// fixed prefix.
TEST_F(BackupCardsTest, AFailingRestoreStillHoldsTheProgressThirteenSeconds) {
    show(1400);
    repository->restoreError = QStringLiteral("El archivo no es un JSON válido en UTF-8 (error cerca del byte 1).");
    startRestore();
    advance(milliseconds(12950));
    EXPECT_TRUE(progress());
    EXPECT_EQ(toastText(), QString());
    advance(milliseconds(100));
    EXPECT_FALSE(progress());
    EXPECT_FALSE(restoredDialog());
    EXPECT_EQ(toastText(),
              QStringLiteral("❌ Error crítico: El archivo no es un JSON válido en UTF-8 (error cerca del byte 1)."));
    EXPECT_EQ(toast->kind(), ToastKind::error);
    // The toast is still up at 22.85 s and gone at 23.25 s, so an error stays for about ten
    // seconds after the progress closes.
    advance(milliseconds(9800));
    EXPECT_NE(toastText(), QString());
    advance(milliseconds(400));
    EXPECT_EQ(toastText(), QString());
    // A failed restore does not lead to the end of the program.
    EXPECT_TRUE(terminator.codes.empty());
}

// The steps run out at 11.5 s, long before the restore ends at 20 s. Until then the progress stays
// on its last message at 100%, since this restore reports nothing of its own.
TEST_F(BackupCardsTest, ASlowRestoreWaitsAtTheLastStepThenOnlyOffersTheExit) {
    show(1400);
    repository->restoreTime = milliseconds(20000);
    startRestore();
    int now = 0;
    for (int at : {11600, 15000, 19900}) {
        SCOPED_TRACE(at);
        advance(milliseconds(at - now));
        now = at;
        ASSERT_TRUE(progress());
        EXPECT_EQ(progress()->message(), QStringLiteral("Finalizando..."));
        EXPECT_EQ(progress()->percentText(), QStringLiteral("100%"));
    }
    // The clock is now at 20.1 s. The restore outlasted the 13 s minimum, so the progress closes
    // with the restore itself.
    advance(milliseconds(200));
    EXPECT_FALSE(progress());
    ASSERT_TRUE(restoredDialog());
    EXPECT_EQ(find<QLabel>("backupRestoredTitle")->text(), QStringLiteral("Base de Datos Restaurada"));
    // No way back: neither Escape nor the barrier closes it.
    QTest::keyClick(host->top(), Qt::Key_Escape);
    QTest::mouseClick(host->top(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    ASSERT_TRUE(restoredDialog());
    EXPECT_TRUE(terminator.codes.empty());
    click("backupRestoredClose");
    // Exactly one request to end, with code 0, and it came from the button, as the list was still
    // empty after Escape and the barrier click.
    EXPECT_EQ(terminator.codes, std::vector<int>{0});
}

// A long restore that tells how far it has come is shown as it goes, never
// ahead of the clock's steps and never at 100% before it has committed.
TEST_F(BackupCardsTest, ALongRestoreShowsItsOwnStageAndShareUntilItCommits) {
    using Stage = backup_restore::RestoreProgress::Stage;
    show(1400);
    repository->restoreTime = milliseconds(60000);
    startRestore();
    // The restore has run up to its wait by now, so the progress object has been handed over.
    ASSERT_TRUE(repository->work);
    backup_restore::RestoreProgress& work = *repository->work;
    struct Step {
        int at;
        std::function<void(backup_restore::RestoreProgress&)> report;
        const char* message;
        const char* percent;
    };
    // The reports hold the display back. At 5.2 s the clock alone would show the inventory step at
    // 42%, but the work has only finished emptying, so cleaning at 2% is expected. All settings
    // rows written still means 95%, and finishing() does not raise it; 100% comes with finished().
    const Step steps[] = {
        {200, [](auto& w) { w.emptied(0, 27); }, "Limpiando base de datos...", "0%"},
        {5000, [](auto& w) { w.emptied(27, 27); }, "Limpiando base de datos...", "2%"},
        {9000, [](auto& w) { w.inserted(Stage::inventory, 100, 1000); }, "Restaurando Inventario...", "11%"},
        {15000, [](auto& w) { w.inserted(Stage::users, 300, 1000); }, "Recuperando Usuarios...", "29%"},
        {30000, [](auto& w) { w.inserted(Stage::sales, 600, 1000); }, "Restaurando Ventas...", "57%"},
        {45000, [](auto& w) { w.inserted(Stage::settings, 1000, 1000); }, "Aplicando Configuración...", "95%"},
        {50000, [](auto& w) { w.finishing(); }, "Finalizando...", "95%"},
        {59500, [](auto& w) { w.finished(); }, "Finalizando...", "100%"},
    };
    int now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        advance(milliseconds(step.at - now));
        now = step.at;
        // The report is made at the step's own time and read 200 ms later, which gives the display
        // time to take it over. now includes those 200 ms, so the next advance is shorter: from
        // 400 to 5000 it is 4600.
        step.report(work);
        advance(milliseconds(200));
        now += 200;
        ASSERT_TRUE(progress());
        EXPECT_EQ(progress()->message(), QString::fromUtf8(step.message));
        EXPECT_EQ(find<QLabel>("backupProgressPercent")->text(), QString::fromLatin1(step.percent));
    }
    // The last step was checked at 59.7 s. This goes to 60.1 s, past the end of the restore, and
    // the final dialog opens.
    advance(milliseconds(400));
    EXPECT_FALSE(progress());
    EXPECT_TRUE(restoredDialog());
}

// A restore done in a second still shows the clock's steps to their end.
TEST_F(BackupCardsTest, AQuickRestoreThatReportsStillShowsTheClocksSteps) {
    show(1400);
    repository->restoreTime = milliseconds(1000);
    startRestore();
    ASSERT_TRUE(repository->work);
    repository->work->emptied(0, 27);
    advance(milliseconds(500));
    EXPECT_EQ(progress()->percentText(), QStringLiteral("0%"));
    repository->work->finished();
    // At 5.6 s the clock's step of 5.5 s is due, so 57% is shown although the work reported its
    // end at 0.5 s. Another 6 s lead to 11.6 s and the last step.
    advance(milliseconds(5100));
    EXPECT_EQ(progress()->message(), QStringLiteral("Recuperando Usuarios..."));
    EXPECT_EQ(progress()->percentText(), QStringLiteral("57%"));
    advance(milliseconds(6000));
    EXPECT_EQ(progress()->message(), QStringLiteral("Finalizando..."));
    EXPECT_EQ(progress()->percentText(), QStringLiteral("100%"));
    // Past the 13 s the progress always holds, the restore's end is told.
    advance(milliseconds(2000));
    EXPECT_FALSE(progress());
    EXPECT_TRUE(restoredDialog());
}

// The restore must survive the cards being laid out anew, from side by side to stacked and back.
// The three advances add up to 13.1 s, just past the 13 s that the progress is held, so both
// resizes fall within the run.
TEST_F(BackupCardsTest, AResizeAcrossTheBreakpointMidProgressStillEndsInTheExitDialog) {
    show(1400);
    ASSERT_TRUE(screen->sideBySide());
    startRestore();
    advance(milliseconds(5000));
    window->resize(1000, 900);
    settle();
    EXPECT_FALSE(screen->sideBySide());
    advance(milliseconds(5000));
    window->resize(1500, 900);
    settle();
    EXPECT_TRUE(screen->sideBySide());
    advance(milliseconds(3100));
    EXPECT_FALSE(progress());
    EXPECT_TRUE(restoredDialog());
}

TEST_F(BackupCardsTest, TheExportButtonIsBusyWhileItRunsAndTellsTheOutcome) {
    show(1400);
    struct Case {
        const char* name;
        bool saved;
        std::optional<QString> error;
        QString message;
    };
    const Case cases[] = {
        {"saved", true, std::nullopt, QStringLiteral("✅ Copia de seguridad guardada correctamente")},
        {"cancelled", false, std::nullopt, QString()},
        {"failed", false, QStringLiteral("No se pudo guardar el archivo de respaldo /x: disco lleno"),
         QStringLiteral("❌ Error al exportar: No se pudo guardar el archivo de respaldo /x: disco lleno")},
    };
    int exports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case takes only 2.1 s of manual time, so the previous message could still be visible
        // and be taken for the outcome of this one.
        toast->clear();
        repository->exportTime = milliseconds(2000);
        repository->exportSaved = c.saved;
        repository->exportError = c.error;
        auto* button = find<QPushButton>("backupExportButton");
        EXPECT_EQ(button->text(), QStringLiteral("EXPORTAR AHORA"));
        button->click();
        settle();
        ++exports;
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->text(), QStringLiteral("GENERANDO ARCHIVO..."));
        // Qt ignores a click on a disabled button, so the count must not grow. The click() helper
        // would not do here, as it requires an enabled button.
        button->click();
        advance(milliseconds(1000));
        EXPECT_EQ(repository->exports, exports);
        // At 2.1 s the export of 2 s is over, and the button is usable again after a success, a
        // cancellation or an error alike.
        advance(milliseconds(1100));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), QStringLiteral("EXPORTAR AHORA"));
        EXPECT_EQ(toastText(), c.message);
        // A cancelled export shows no toast, so there is no kind to check.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(toast->kind(), c.error ? ToastKind::error : ToastKind::success);
        }
    }
}

}  // namespace
