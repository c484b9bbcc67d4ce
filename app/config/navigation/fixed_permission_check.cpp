#include "config/navigation/fixed_permission_check.h"

QCoro::Task<bool> FixedPermissionCheck::offerAdminSession(const QString& label) {
    _offered.append(label);
    // A granted session opens every page, as the administrator account does.
    if (_adminAnswer) _allowAll = true;
    co_return _adminAnswer;
}
