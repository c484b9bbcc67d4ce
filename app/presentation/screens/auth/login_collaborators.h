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
};

// Until the register and support subsystems exist: a pending closing is
// logged and let through, the support access says it is not available yet.
class LoginCollaboratorsStandIn final : public LoginCollaborators {
public:
    QCoro::Task<bool> finishPendingClosing(QWidget* context, const GeneralSettingsModel& settings) override;
    QCoro::Task<bool> openSupportAccess(QWidget* context) override;
};

extern const Provider<LoginCollaborators> loginCollaboratorsProvider;
