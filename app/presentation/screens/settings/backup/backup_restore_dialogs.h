#pragma once
// The three dialogs of a restore: the safety question before anything
// happens, the progress shown while the restore runs, and the last one,
// which only ends the program.

#include "core/timers.h"
#include "domain/backup/restore_progress.h"
#include "presentation/widgets/common/surface_panel.h"

#include <chrono>
#include <memory>
#include <vector>

class AppTerminator;
class QLabel;
class QProgressBar;

// Answers true for "Entiendo los riesgos, Borrar y Restaurar" and false for
// the large safe button, through its dialog layer.
class BackupSafetyDialog final : public SurfacePanel {
    Q_OBJECT
public:
    explicit BackupSafetyDialog(QWidget* parent = nullptr);
};

// Its steps come with the clock, so that a short restore still shows each
// one; once the restore tells how far it has come, the dialog never runs
// ahead of the work: a long restore shows its own stage and share, and 100%
// only once it has committed.
class BackupRestoreProgressDialog final : public SurfacePanel {
    Q_OBJECT
public:
    struct Step {
        QString message;
        std::chrono::milliseconds duration;
    };
    // Seven steps that add up to kRestoreMinimum.
    static const std::vector<Step>& steps();

    explicit BackupRestoreProgressDialog(Timers& timers,
                                         std::shared_ptr<const backup_restore::RestoreProgress> work = {},
                                         QWidget* parent = nullptr);
    ~BackupRestoreProgressDialog() override;

    QString message() const;
    double progress() const { return _progress; }
    // The whole part of progress × 100, and "%".
    QString percentText() const;

private:
    void _startSimulation(Timers& timers);
    void _show(std::size_t step);
    void _refresh();

    std::shared_ptr<const backup_restore::RestoreProgress> _work;
    int _clockStep = -1;
    double _progress = 0;
    std::vector<TimerHandle> _timers;
    QLabel* _message = nullptr;
    QProgressBar* _bar = nullptr;
    QLabel* _percent = nullptr;
};

// How long the progress stays at least, whatever the restore takes.
inline constexpr std::chrono::milliseconds kRestoreMinimum{13000};

// "Base de Datos Restaurada"; its one button ends the process with code 0.
class BackupRestoredDialog final : public SurfacePanel {
    Q_OBJECT
public:
    explicit BackupRestoredDialog(AppTerminator& terminator, QWidget* parent = nullptr);
};
