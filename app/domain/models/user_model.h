#pragma once
// One user account. `password` carries the plain password on its way into
// the user services and the stored bcrypt hash on its way out.

#include <QDateTime>
#include <QString>

struct UserModel {
    qint64 id = 0;
    QString username;
    QString password;
    bool isActive = true;
    QDateTime createdAt;

    bool operator==(const UserModel&) const = default;
};
