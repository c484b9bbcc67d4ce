#pragma once
// The support team's way in: a temporary 6-digit code, redeemed with the
// maker's cloud, opens a timed support session as the administrator.

#include "presentation/screens/support/support_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>

class AttemptThrottle;
class AuthNotifier;
class Clock;
class BusyIndicator;
class QLabel;
class QLineEdit;
class QPushButton;
class RemoteSupportSteps;

class SupportAccessDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;

    explicit SupportAccessDialog(const SupportScreenDeps& deps, QWidget* parent = nullptr);

    // True when a support session was started; false when it closed in any
    // other way, a tap outside included.
    static QCoro::Task<bool> show(QWidget* context, SupportScreenDeps deps);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> submit();
    void setBusy(bool busy);
    void setError(const std::optional<QString>& text);
    void keepDigits(const QString& typed);

    // An error saying how long the next try waits, when it must.
    std::optional<QString> waitNotice() const;

    RemoteSupportSteps& _support;
    AuthNotifier& _auth;
    AttemptThrottle& _throttle;
    const Clock& _clock;
    QLineEdit* _code;
    QLabel* _error;
    QPushButton* _cancel;
    QPushButton* _submit;
    BusyIndicator* _spinner;
    bool _busy = false;
};
