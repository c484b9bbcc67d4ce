#pragma once
// The confirmation before the day is ended without a count of one's own: it
// lists how many other users' shifts are still open and will be closed
// automatically.

#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/busy_confirm_dialog.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class ConfirmGlobalClosureDialog : public BusyConfirmDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;
    static constexpr std::chrono::milliseconds kFinishPause{500};

    ConfirmGlobalClosureDialog(const RegisterScreenDeps& deps, qint64 closureId, QWidget* parent = nullptr);

    // True on "FINALIZAR DÍA"; false otherwise.
    static QCoro::Task<bool> show(QWidget* context, const RegisterScreenDeps& deps, qint64 closureId);
    // The closure's shifts still open; a failed read counts as none.
    static int pendingShiftCount(const RegisterScreenDeps& deps, qint64 closureId);

    int pendingShifts() const { return _pending; }

private:
    int _pending = 0;
};

// One line of the dialog's summary box: label, value and its mark.
QWidget* statusRow(const QString& label, const QString& value, bool ok, bool warning, QWidget* parent);
