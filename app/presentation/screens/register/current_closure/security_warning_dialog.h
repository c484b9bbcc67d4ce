#pragma once
// The warning before a register closing starts: it says whether the count
// will lock the way out, and only answers whether to go on.

#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/busy_confirm_dialog.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class SecurityWarningDialog : public BusyConfirmDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;
    static constexpr std::chrono::milliseconds kContinuePause{250};

    explicit SecurityWarningDialog(const RegisterScreenDeps& deps, QWidget* parent = nullptr);

    // True on "Sí, continuar"; false otherwise (a tap outside included).
    static QCoro::Task<bool> show(QWidget* context, const RegisterScreenDeps& deps);
};
