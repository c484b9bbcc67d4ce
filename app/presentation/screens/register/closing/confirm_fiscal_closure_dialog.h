#pragma once
// Asks, after the count, whether the register is to be closed, worded after
// the overall difference and what the user may see of it.

#include "presentation/screens/register/closing/closing_visibility.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/busy_confirm_dialog.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class Timers;

class ConfirmFiscalClosureDialog : public BusyConfirmDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 450;
    static constexpr std::chrono::milliseconds kConfirmPause{300};

    ConfirmFiscalClosureDialog(const ConfirmationCase& shown, Timers& timers, QWidget* parent = nullptr);
};

// True to close the register, false when cancelled. A tap outside does not
// close it.
QCoro::Task<bool> showConfirmFiscalClosureDialog(QWidget* context, const RegisterScreenDeps& deps, bool revealed,
                                                 double difference);

// The colour of a tone in the theme of `widget`.
QColor closingToneColor(ClosingTone tone, const QWidget* widget);
