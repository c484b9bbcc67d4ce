/*
 * Gives tests a register window whose closing, counting and unlock dialogs can be driven without
 * devices or services. The constructor puts the fakes into the context before the window is shown,
 * and they stay members of the fixture so that a test can read what they recorded. Tests move time
 * with advance() or until(), find widgets by object name and read the stored outcome with
 * shiftRow() and closureRow(). The destructor closes the dialogs before the global scope and the
 * log are put back.
 */
#pragma once
// The register scene with everything a closing reaches faked where it
// cannot run here (printing, e-mail, backup, shift report), the file log on
// manual time, and helpers to drive the dialogs of the register day.

#include "infrastructure/services/local_log_service.h"
#include "platform/plugin_registry.h"
#include "presentation/app_scope.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/providers/platform/haptic_feedback_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/register/cash_screens_fixture.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "presentation/screens/register/shifts/shift_report_output.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_auto_backup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Counts the reports asked for and produces none.
class SilentShiftReport final : public ShiftReportOutput {
public:
    void start(const QWidget*, ClosingReportData, ClosingPreviewModel, PrintOutputs) override { ++started; }
    int started = 0;
};

class CountingHaptics final : public HapticFeedback {
public:
    void mediumImpact() override { ++pulses; }
    int pulses = 0;
};

class RegisterDayTest : public CashScreensTest {
protected:
    RegisterDayTest() {
        // The log is reached through static calls and outlives a test, so it is emptied here;
        // otherwise logHas() could find a line written by an earlier one.
        LocalLogService::init(clock);
        LocalLogService::clearLogs();
        registry.provide<platform::Printing>(printing);
        usePluginRegistry(context, &registry);
        // Lent, not handed over: the fixture keeps owning the object, so the test and the code
        // under test see the same one.
        context.override(autoBackupServiceProvider,
                         [this](AppContext&) { return AppContext::borrowed<AutoBackupService>(backup); });
        context.override(closingReportMailerProvider, [](AppContext&) {
            // Finishes at once without sending, so a closing with e-mail switched on does not wait
            // here.
            return std::make_shared<ClosingReportMailer>(
                [](QString, int, QString, QString, QString) -> QCoro::Task<void> { co_return; });
        });
        context.override(shiftReportOutputProvider,
                         [this](AppContext&) { return AppContext::borrowed<ShiftReportOutput>(shiftReport); });
        context.override(hapticFeedbackProvider,
                         [this](AppContext&) { return AppContext::borrowed<HapticFeedback>(haptics); });
        AppScope::set(&context);
        window->show();
        settle();
    }
    // The fakes are destroyed before the inherited context, so the dialogs that may use them are
    // closed first. The log is then set up again without the fixture's clock, which is about to
    // go.
    ~RegisterDayTest() override {
        host->closeAll();
        settle();
        AppScope::set(nullptr);
        LocalLogService::init();
    }

    void shifts(bool on) { ASSERT_TRUE(settings().updateEnableShifts(on).ok()); }
    // Goes in steps of at most 10 ms and settles after each, so a timer started by an earlier one
    // still gets its turn within the span: 25 ms runs as 10, 10 and 5. A span of zero does
    // nothing.
    void advance(std::chrono::milliseconds span) {
        while (span.count() > 0) {
            const auto step = std::min(span, std::chrono::milliseconds(10));
            timers.advance(step);
            settle();
            span -= step;
        }
    }
    // Moves time on until `done` holds (work on the pool included).
    template <class Done>
    void until(Done done) {
        test_support::advanceUntil(timers, done, std::chrono::seconds(20));
        settle();
    }
    QPushButton* dialogButton(const char* name) const { return inDialog<QPushButton>(name); }
    // A missing label reads as an empty string, the same as a label without text.
    QString dialogText(const char* name) const {
        auto* label = inDialog<QLabel>(name);
        return label ? label->text() : QString();
    }
    // Null observations read as '-', which keeps them apart from an empty note.
    QString shiftRow(qint64 shiftId) {
        return rows(db.connection(), QStringLiteral("SELECT status, reported_cash, difference, IFNULL(observations, "
                                                    "'-') FROM work_shifts WHERE id = %1")
                                         .arg(shiftId))
            .join(u';');
    }
    // The status and the note of its count rows.
    QString closureRow(qint64 closureId) {
        // DISTINCT shows a note repeated on several count rows once; without any note the subquery
        // is null and reads as '-'.
        return rows(db.connection(), QStringLiteral("SELECT c.status, IFNULL((SELECT GROUP_CONCAT(DISTINCT d.note) "
                                                    "FROM fiscal_closure_details d WHERE d.closure_id = c.id), '-') "
                                                    "FROM fiscal_closures c WHERE c.id = %1")
                                         .arg(closureId))
            .join(u';');
    }
    // Types `password` into the administrator's unlock dialog on top and
    // confirms; answers whether it was refused (the dialog stays).
    bool unlockWith(const QString& password) {
        // Sets the known password first, so that a refusal depends only on what is typed.
        context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
        QWidget* dialog = topDialog();
        auto* field = inDialog<QLineEdit>("adminUnlockPassword");
        // Without the unlock dialog on top the answer is false as well, the same as for an
        // accepted password.
        if (!field) return false;
        field->setText(password);
        click(inDialog<QPushButton>("adminUnlockConfirm"));
        // The check may end either way: the dialog leaves the top, or its error appears. From here
        // on the old pointer is only compared, as the dialog may be gone.
        until([&] {
            auto* error = inDialog<QLabel>("adminUnlockError");
            return topDialog() != dialog || (error && error->isVisible());
        });
        return topDialog() == dialog;
    }
    bool logHas(const QString& line) const { return LocalLogService::readLogs().contains(line); }

    platform::PluginRegistry registry;
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{QStringLiteral("Caja")});
    RecordingAutoBackup backup;
    SilentShiftReport shiftReport;
    CountingHaptics haptics;
};
