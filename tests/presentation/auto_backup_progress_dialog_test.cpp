/*
 * Checks the phases of the automatic backup dialog to the millisecond on manual time. An optional
 * intro lasts 3 s, processing lasts as long as the task but at least 5 s, and the result stays for
 * 1.5 s before the dialog closes. BackupFixture starts the run on a root, advances the timers and
 * reads the phase and text from the topmost dialog.
 */
#include "root_fixture.h"

#include "core/manual_timers.h"
#include "core/timer_wait.h"
#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <stdexcept>

using namespace std::chrono_literals;
using Phase = AutoBackupProgressDialog::Phase;

namespace {

struct BackupFixture : RootFixture {
    // finished follows the end of the whole coroutine, not the closing of the dialog, so the two
    // can be checked separately.
    void start(BackupTask task, std::optional<QString> intro = std::nullopt) {
        QCoro::connect(showAutoBackupProgressDialog(root.get(), std::move(task), std::move(intro), &timers), root.get(),
                       [this] { finished = true; });
        settle();
    }

    void advance(std::chrono::milliseconds span) {
        timers.advance(span);
        settle();
    }

    // Null when no dialog is open or the top one holds something else. text() uses the result
    // directly, so call it only while the face is up.
    AutoBackupProgressDialog* face() const {
        auto* top = root->dialogs().top();
        return top ? qobject_cast<AutoBackupProgressDialog*>(top->content()) : nullptr;
    }

    QString text() const { return face()->findChild<QLabel*>("backupProgressText")->text(); }

    ManualTimers timers;
    bool finished = false;
};

const QString kDone = QStringLiteral("Copia de seguridad completada");
const QString kFailed = QStringLiteral("No se pudo completar la copia de seguridad automática.");

}  // namespace

// Processing takes the longer of the task and 5000 ms: 0 gives 5000, 20000 gives 20000, and a
// failure at 1000 still gives 5000. A failed task also ends in the completed phase; only the text
// differs.
TEST(AutoBackupProgressDialog, ProcessingLastsAtLeastTheMinimumAndAsLongAsTheTask) {
    struct Case {
        const char* name;
        std::chrono::milliseconds taskTime;
        bool taskFails;
        std::chrono::milliseconds processingTime;
        const QString& result;
    };
    const Case cases[] = {
        {"ends at once", 0ms, false, 5000ms, kDone},
        {"takes 20 s", 20000ms, false, 20000ms, kDone},
        {"fails after 1 s", 1000ms, true, 5000ms, kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackupFixture f;
        // A task of 0 ms skips the wait and ends without suspending. Because the lambda is a
        // coroutine, its exception travels in the task to whoever awaits it, not out of start().
        f.start([&f, &c]() -> QCoro::Task<void> {
            if (c.taskTime > 0ms) co_await waitFor(f.timers, c.taskTime);
            if (c.taskFails) throw std::runtime_error("disco lleno");
        });
        ASSERT_NE(f.face(), nullptr);
        f.advance(c.processingTime - 1ms);
        ASSERT_NE(f.face(), nullptr);
        EXPECT_EQ(f.face()->phase(), Phase::processing);
        EXPECT_EQ(f.text(), QStringLiteral("Procesando copia de seguridad automática..."));
        f.advance(1ms);
        EXPECT_EQ(f.face()->phase(), Phase::completed);
        EXPECT_EQ(f.text(), c.result);
        f.advance(1499ms);
        EXPECT_EQ(f.root->dialogs().count(), 1);
        EXPECT_FALSE(f.finished);
        f.advance(1ms);
        EXPECT_EQ(f.root->dialogs().count(), 0);
        EXPECT_EQ(f.root->popups().openCount(), 0);
        EXPECT_TRUE(f.finished);
    }
}

TEST(AutoBackupProgressDialog, IntroComesFirstAndNothingClosesItEarly) {
    BackupFixture f;
    const QString intro = QStringLiteral("Se configuró hacer un respaldo automático antes de cerrar. Iniciando...");
    f.start([]() -> QCoro::Task<void> { co_return; }, intro);
    ASSERT_EQ(f.face()->phase(), Phase::intro);
    EXPECT_EQ(f.text(), intro);
    QTest::keyClick(f.root->dialogs().top(), Qt::Key_Escape);
    QTest::mouseClick(f.root->dialogs().top(), Qt::LeftButton, {}, QPoint(3, 3));
    f.advance(2999ms);
    ASSERT_EQ(f.root->dialogs().count(), 1);
    EXPECT_EQ(f.face()->phase(), Phase::intro);
    f.advance(1ms);
    EXPECT_EQ(f.face()->phase(), Phase::processing);
    f.advance(5000ms);
    EXPECT_EQ(f.face()->phase(), Phase::completed);
    f.advance(1500ms);  // 9.5 s in all
    EXPECT_TRUE(f.finished);
}

TEST(AutoBackupProgressDialog, TornDownEarlyItStopsQuietly) {
    BackupFixture f;
    f.start([]() -> QCoro::Task<void> { co_return; });
    f.root->dialogs().closeAll();  // as when its screen goes away
    RootFixture::settle();
    // The minimum processing time is now over and the run resumes to find its dialog gone. No
    // pending timer means that it did not begin the 1.5 s of the result.
    f.advance(5000ms);
    EXPECT_TRUE(f.finished);  // the run ends without a result face or a close
    EXPECT_EQ(f.timers.pending(), 0);
    EXPECT_EQ(f.root->dialogs().count(), 0);
}
