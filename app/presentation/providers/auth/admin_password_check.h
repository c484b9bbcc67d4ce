#pragma once
// The check of the account "admin"'s password for one look or action; the
// session stays as it is.

#include <qcoro/qcorotask.h>
#include <QString>

class AuthRepository;

// True when `password` opens the account "admin". Throws when the check
// itself fails (a broken stored value, a failed lookup).
QCoro::Task<bool> isAdminPassword(AuthRepository& repository, QString password);
