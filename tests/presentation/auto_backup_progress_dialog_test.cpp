#include "root_fixture.h"

#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Short timings keep the proportions: intro, at least the processing minimum, result.
const BackupDialogTimings kTimings{40ms, 150ms, 60ms};

struct BackupRun {
    bool finished = false;
    QElapsedTimer clock;
    qint64 completedAt = -1;
    QString resultText;
    QString introText;
};

AutoBackupProgressDialog* face(AppRoot& root) {
    auto* top = root.dialogs().top();
    return top ? qobject_cast<AutoBackupProgressDialog*>(top->content()) : nullptr;
}

// Watches the dialog until it closes, noting when the result face appeared.
void follow(RootFixture& f, BackupRun& run, qint64 limitMs = 3000) {
    while (!run.finished && run.clock.elapsed() < limitMs) {
        QTest::qWait(5);
        if (auto* d = face(*f.root)) {
            if (d->phase() == AutoBackupProgressDialog::Phase::intro)
                run.introText = d->findChild<QLabel*>("backupProgressText")->text();
            if (d->phase() == AutoBackupProgressDialog::Phase::completed && run.completedAt < 0) {
                run.completedAt = run.clock.elapsed();
                run.resultText = d->findChild<QLabel*>("backupProgressText")->text();
            }
        }
    }
}

void start(RootFixture& f, BackupRun& run, BackupTask task, std::optional<QString> intro = std::nullopt) {
    run.clock.start();
    QCoro::connect(showAutoBackupProgressDialog(f.root.get(), std::move(task), std::move(intro), kTimings),
                   f.root.get(), [&run] { run.finished = true; });
}

}  // namespace

TEST(AutoBackupProgressDialog, ShowsProcessingForTheMinimumThenTheResult) {
    struct Case {
        const char* name;
        BackupTask task;
        qint64 earliestResultMs;
        const char* result;
    };
    const Case cases[] = {
        {"at once", []() -> QCoro::Task<void> { co_return; }, 150, "Copia de seguridad completada"},
        {"slow", []() -> QCoro::Task<void> { co_await QCoro::sleepFor(400ms); }, 380,
         "Copia de seguridad completada"},
        {"fails", []() -> QCoro::Task<void> {
             co_await QCoro::sleepFor(20ms);
             throw std::runtime_error("disco lleno");
         },
         150, "No se pudo completar la copia de seguridad automática."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RootFixture f;
        BackupRun run;
        start(f, run, c.task);
        ASSERT_NE(face(*f.root), nullptr);
        EXPECT_EQ(face(*f.root)->phase(), AutoBackupProgressDialog::Phase::processing);
        follow(f, run);
        EXPECT_TRUE(run.finished);
        EXPECT_GE(run.completedAt, c.earliestResultMs);
        EXPECT_EQ(run.resultText, QString::fromUtf8(c.result));
        EXPECT_GE(run.clock.elapsed(), run.completedAt + 60 - 5);
        EXPECT_EQ(f.root->dialogs().count(), 0);
        EXPECT_EQ(f.root->popups().openCount(), 0);
    }
}

TEST(AutoBackupProgressDialog, IntroComesFirstAndNothingClosesItEarly) {
    RootFixture f;
    BackupRun run;
    const QString intro = QStringLiteral("Se configuró hacer un respaldo automático antes de cerrar. Iniciando...");
    start(f, run, []() -> QCoro::Task<void> { co_return; }, intro);
    ASSERT_EQ(face(*f.root)->phase(), AutoBackupProgressDialog::Phase::intro);
    QTest::keyClick(f.root->dialogs().top(), Qt::Key_Escape);
    QTest::mouseClick(f.root->dialogs().top(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.root->dialogs().count(), 1);
    follow(f, run);
    EXPECT_EQ(run.introText, intro);
    EXPECT_GE(run.completedAt, 40 + 150);
    EXPECT_TRUE(run.finished);
}
