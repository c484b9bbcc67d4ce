#pragma once
// What the login dialog hands over to other subsystems: an interrupted
// register closing that must be finished first and the support access with
// a code.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>

class QWidget;
struct GeneralSettingsModel;

class LoginCollaborators {
public:
    virtual ~LoginCollaborators() = default;
    // Runs the open shift's count or the interrupted closing; false when the
    // user refused it (the login is then undone).
    virtual QCoro::Task<bool> finishPendingClosing(QWidget* context, const GeneralSettingsModel& settings) = 0;
    // True when a support session was started.
    virtual QCoro::Task<bool> openSupportAccess(QWidget* context) = 0;
    // Offers what a closing cut off after its close still owes; returns
    // once that has ended.
    virtual QCoro::Task<void> offerInterruptedClosingSteps(QWidget* context);
};

// A pending closing goes through the register's check; the support access
// through the code dialog.
class AppLoginCollaborators final : public LoginCollaborators {
public:
    explicit AppLoginCollaborators(AppContext& providers) : _providers(providers) {}
    QCoro::Task<bool> finishPendingClosing(QWidget* context, const GeneralSettingsModel& settings) override;
    QCoro::Task<bool> openSupportAccess(QWidget* context) override;
    QCoro::Task<void> offerInterruptedClosingSteps(QWidget* context) override;

private:
    AppContext& _providers;
};

extern const Provider<LoginCollaborators> loginCollaboratorsProvider;
