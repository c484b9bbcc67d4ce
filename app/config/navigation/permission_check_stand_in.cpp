#include "config/navigation/permission_check_stand_in.h"

QCoro::Task<bool> PermissionCheckStandIn::offerAdminSession(const QString& label) {
    _offered.append(label);
    // A granted session opens every page, as the administrator account does.
    if (_adminAnswer) _allowAll = true;
    co_return _adminAnswer;
}
