/*
 * Describes the user columns and builds their row type and change set, with a username and a
 * password hash required.
 */
#pragma once
// User accounts. username is not unique here; lookups expect one match.

#include "infrastructure/database/schema/row_types.h"

#define USERS_COLUMNS(C)                                          \
    C(qint64, id, "id", autoIncrementKey())                       \
    C(QString, username, "username", spec().lengthBetween(3, 50)) \
    C(QString, passwordHash, "password_hash", spec())             \
    C(bool, isActive, "is_active", spec().defaultsTo(true))       \
    C(QDateTime, createdAt, "created_at", spec().defaultsToNow())

// The second argument is stored as given, so it must already be hashed. A new account is active
// unless the caller sets isActive to false.
TOLVANO_ROW_TYPES(
    UserData, UsersCompanion, USERS_COLUMNS, static UsersCompanion insert(QString username, QString passwordHash) {
        UsersCompanion values;
        values.username = std::move(username);
        values.passwordHash = std::move(passwordHash);
        return values;
    })
