#pragma once
// The router's permission check answered by the login session; a locked page
// offers the temporary administrator session.

#include "config/navigation/permission_check.h"

#include <QPointer>
#include <QWidget>

class AppContext;

class SessionPermissionCheck final : public PermissionCheck {
public:
    explicit SessionPermissionCheck(AppContext& providers) : _providers(providers) {}

    // The window whose dialog host asks for the administrator password.
    void setDialogContext(QWidget* context) { _dialogContext = context; }

    bool can(const QString& key) const override;
    QCoro::Task<bool> offerAdminSession(const QString& label) override;

private:
    AppContext& _providers;
    QPointer<QWidget> _dialogContext;
};
