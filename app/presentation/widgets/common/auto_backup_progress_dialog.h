#pragma once
// Runs an automatic backup while telling the user what happens: an optional
// introduction, a processing face for at least a few seconds, then the
// result. The user cannot close it; it closes itself.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <chrono>
#include <functional>
#include <optional>

class QLabel;

class Timers;

// How long the faces stay at least.
inline constexpr std::chrono::milliseconds kBackupIntroTime{3000};
inline constexpr std::chrono::milliseconds kBackupMinimumProcessingTime{5000};
inline constexpr std::chrono::milliseconds kBackupResultTime{1500};

using BackupTask = std::function<QCoro::Task<void>()>;

// Returns once the dialog has closed itself (or its window went away);
// without a window to show it on, once the backup ran.
QCoro::Task<void> showAutoBackupProgressDialog(QWidget* context, BackupTask task,
                                               std::optional<QString> introMessage = std::nullopt,
                                               Timers* timers = nullptr);  // none: the system's

class AutoBackupProgressDialog : public SurfacePanel {
    Q_OBJECT
    Q_PROPERTY(QString phase READ phaseName)
public:
    enum class Phase { intro, processing, completed };

    explicit AutoBackupProgressDialog(std::optional<QString> introMessage, QWidget* parent = nullptr);

    Phase phase() const { return _phase; }
    QString phaseName() const;
    bool failed() const { return _failed; }
    void setPhase(Phase phase, bool failed = false);

private:
    std::optional<QString> _introMessage;
    Phase _phase;
    bool _failed = false;
    QLabel* _picture;
    QWidget* _spinner;
    QLabel* _text;
};
