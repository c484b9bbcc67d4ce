#pragma once
// A fixed set of keys: the access of a root built without a login session
// (tools, tests). Offering the administrator session answers `adminAnswer` at
// once.

#include "config/navigation/permission_check.h"

#include <QSet>
#include <QStringList>

class FixedPermissionCheck final : public PermissionCheck {
public:
    explicit FixedPermissionCheck(QStringList keys = {}, bool adminAnswer = false)
        : _keys(keys.begin(), keys.end()), _adminAnswer(adminAnswer) {}

    bool can(const QString& key) const override { return _allowAll || _keys.contains(key); }
    QCoro::Task<bool> offerAdminSession(const QString& label) override;

    void setAllowAll(bool allow) { _allowAll = allow; }
    void setAdminAnswer(bool answer) { _adminAnswer = answer; }
    const QStringList& offeredLabels() const { return _offered; }

private:
    QSet<QString> _keys;
    bool _adminAnswer;
    bool _allowAll = false;
    QStringList _offered;
};
