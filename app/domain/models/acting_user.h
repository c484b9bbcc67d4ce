#pragma once
// Who makes a change of access, as the services that give roles and grants
// check it: no one gives a key he does not hold.

#include <QString>
#include <QStringList>

struct ActingUser {
    QString name;  // how the log names who acted
    // The administrator account, a support session, or the administrator's
    // password typed for this one change.
    bool holdsEveryKey = false;
    QStringList keys;  // effective keys otherwise

    // The keys of `wanted` he does not hold, in their order.
    QStringList missing(const QStringList& wanted) const;
    // The same person once the administrator's password was typed for him.
    ActingUser approvedByAdmin() const;
};
