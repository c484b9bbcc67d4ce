#pragma once
// The warning before a register closing starts: it says whether the count
// will lock the way out, and only answers whether to go on.

#include "presentation/widgets/common/busy_confirm_dialog.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class AppContext;

class SecurityWarningDialog : public BusyConfirmDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;
    static constexpr std::chrono::milliseconds kContinuePause{250};

    explicit SecurityWarningDialog(AppContext& providers, QWidget* parent = nullptr);

    // True on "Sí, continuar"; false otherwise (a tap outside included).
    static QCoro::Task<bool> show(QWidget* context, AppContext& providers);
};
