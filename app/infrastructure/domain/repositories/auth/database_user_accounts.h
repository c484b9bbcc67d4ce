/*
 * One object serves both interfaces over a borrowed AppDatabase, which must outlive it. Nothing is
 * cached, so each call reads the tables as they stand at that moment.
 */
#pragma once
// The accounts and effective keys the session reads, from the database.

#include "infrastructure/domain/repositories/auth/user_account_reader.h"
#include "presentation/providers/auth/effective_permission_reader.h"

class AppDatabase;

class DatabaseUserAccounts final : public UserAccountReader, public EffectivePermissionReader {
public:
    explicit DatabaseUserAccounts(AppDatabase& database) : _database(database) {}

    std::optional<UserModel> findByUsernameInsensitive(const QString& username) override;
    QList<UserModel> getAllUsersAsModel() override;
    QStringList getEffectivePermissions(qint64 userId) override;

private:
    AppDatabase& _database;
};
