#pragma once
// The session of the running program, published by the AuthNotifier. Every
// permission question of the program is answered by `can`.

#include "domain/models/acting_user.h"
#include "domain/models/user_model.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

struct AuthState {
    bool isLoading = false;
    std::optional<UserModel> user;  // the acting user (the administrator in borrowed sessions)
    std::optional<QString> error;   // message of the last failed login
    QList<UserModel> allUsers;      // every account, active or not, as last loaded
    QStringList permissions;        // effective keys after a normal login; empty in borrowed sessions
    std::optional<QDateTime> supportSessionUntil;
    std::optional<QDateTime> adminSessionUntil;
    std::optional<UserModel> adminSessionFrom;  // who opened the administrator session

    bool can(const QString& key) const;
    // True where `can` passes every key: the administrator account (also in a
    // temporary administrator session) and support sessions.
    bool holdsEveryKey() const;
    // Who acts, as the services that change access check and log it.
    ActingUser actingUser() const;

    // `error` is not kept: a copy made without one has none.
    AuthState copyWith(std::optional<bool> isLoading = std::nullopt, std::optional<QString> error = std::nullopt,
                       std::optional<QList<UserModel>> allUsers = std::nullopt) const;

    bool operator==(const AuthState&) const = default;
};

// The administrator account is the one named "admin" in any letter case.
bool isAdminAccount(const UserModel& user);
