/*
 * Serves user lookups and permission lists from two in-memory containers linked by the user's id.
 * A test fills both through add() and then passes the same object wherever either interface is
 * wanted. Two flags make the lookup by name or the permission read throw instead.
 */
#pragma once
// Accounts kept in memory with real bcrypt hashes, for the session tests.

#include "core/password_hasher.h"
#include "core/random.h"
#include "infrastructure/domain/repositories/auth/effective_permission_reader.h"
#include "infrastructure/domain/repositories/auth/user_account_reader.h"

#include <QHash>
#include <stdexcept>

class FakeUserAccounts final : public UserAccountReader, public EffectivePermissionReader {
public:
    // Hashing at cost 10 takes a while; hash each password once per process.
    static QString hashOf(const QString& password) {
        static QHash<QString, QString> cache;
        auto found = cache.find(password);
        if (found == cache.end()) found = cache.insert(password, PasswordHasher::hash(password));
        return *found;
    }

    UserModel& add(const QString& name, const QString& password, bool active = true, QStringList keys = {}) {
        UserModel user;
        // Ids follow the order of adding, starting at 1: the third user gets 3.
        user.id = _users.size() + 1;
        user.username = name;
        user.passwordHash = hashOf(password);
        user.isActive = active;
        _users << user;
        _keys[user.id] = keys;
        // The reference points into the list, so finish with it before the next add(), which may
        // move the elements.
        return _users.last();
    }
    // A stored value that is no bcrypt hash.
    void addWithStoredValue(const QString& name, const QString& stored) {
        // The account is first made with a throwaway password, whose hash is then overwritten
        // through the returned reference.
        add(name, QStringLiteral("x")).passwordHash = stored;
    }

    std::optional<UserModel> findByUsernameInsensitive(const QString& username) override {
        if (failLookups) throw std::runtime_error("disco no disponible");
        // Inactive users are found too, leaving that check to the caller. If two names differ only
        // in case, the one added first is returned.
        for (const auto& user : _users)
            if (user.username.toLower() == username.toLower()) return user;
        return std::nullopt;
    }
    QList<UserModel> getAllUsersAsModel() override { return _users; }
    QStringList getEffectivePermissions(qint64 userId) override {
        if (failPermissions) throw std::runtime_error("permisos ilegibles");
        // An id that was never added gives an empty list, not an error.
        return _keys.value(userId);
    }

    bool failLookups = false;
    bool failPermissions = false;

private:
    QList<UserModel> _users;
    QHash<qint64, QStringList> _keys;
};
