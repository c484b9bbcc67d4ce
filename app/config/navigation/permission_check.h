#pragma once
// What navigation asks of the session: may the user use a permission key, and
// may a locked page be opened through a temporary administrator session.

#include <qcoro/qcorotask.h>
#include <QString>

class PermissionCheck {
public:
    virtual ~PermissionCheck() = default;
    virtual bool can(const QString& key) const = 0;
    // Offers the administrator session for the locked option `label` (the way
    // the sidebar does); true when access is granted afterwards.
    virtual QCoro::Task<bool> offerAdminSession(const QString& label) = 0;
};
