#pragma once
// The warning before a register closing starts: it says whether the count
// will lock the way out, and only answers whether to go on.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class AppContext;
class BusyIndicator;
class QPushButton;

class SecurityWarningDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;
    static constexpr std::chrono::milliseconds kContinuePause{250};

    explicit SecurityWarningDialog(AppContext& providers, QWidget* parent = nullptr);

    // True on "Sí, continuar"; false otherwise (a tap outside included).
    static QCoro::Task<bool> show(QWidget* context, AppContext& providers);

    bool isBusy() const { return _busy; }
    QSize sizeHint() const override { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

private:
    QCoro::Task<void> proceed();

    AppContext& _providers;
    QPushButton* _cancel;
    QPushButton* _continue;
    BusyIndicator* _spinner;
    bool _busy = false;
};
