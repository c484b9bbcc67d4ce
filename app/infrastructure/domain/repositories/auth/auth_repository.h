#pragma once
// The credential check over the users table. Every answer takes 200 to
// 599 ms, and an unknown name costs the same bcrypt work as a known one, so
// neither the time nor the message tells which names exist.

#include "domain/models/user_model.h"

#include <qcoro/qcorotask.h>
#include <QList>
#include <optional>

class Random;
class Timers;
class UserAccountReader;

struct AuthResult {
    bool success = false;
    std::optional<QString> error;
    std::optional<UserModel> user;

    static AuthResult invalidCredentials();
    static AuthResult inactiveUser();
};

class AuthRepository {
public:
    static constexpr const char* kInvalidCredentials = "Usuario o contraseña inválidos.";
    static constexpr const char* kInactiveUser = "Este usuario está inactivo. Contacte al administrador.";

    AuthRepository(UserAccountReader& users, Timers& timers, Random& random);

    // Throws when the lookup fails or the stored value is not a bcrypt hash.
    QCoro::Task<AuthResult> login(QString username, QString password);
    QList<UserModel> getAllUsers();

private:
    UserAccountReader& _users;
    Timers& _timers;
    Random& _random;
};
