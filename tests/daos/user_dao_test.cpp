/*
 * Exercises the user queries on a database file that the fixture seeds with the account admin, so
 * each test starts with one user and adds its own. Names are stored in the case given, while a
 * clash between two users is judged without regard to case. Refused changes must leave the table
 * as it was. The role tests link users through UserRoleDao on the same database and then read the
 * result back through the user queries.
 */
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "staff_database_test.h"

namespace {

class UserDaoTest : public StaffDatabaseTest {
protected:
    qint64 addUser(const QString& name) {
        return db.userDao().insertUser(UsersCompanion::insert(name, QStringLiteral("$2a$10$hash")));
    }
    // Starts from an insert companion, so name and password hash are both set; the id picks the
    // row to update.
    UsersCompanion edit(qint64 id, const QString& name) {
        UsersCompanion changes = UsersCompanion::insert(name, QStringLiteral("$2a$10$other"));
        changes.id = id;
        return changes;
    }
};

TEST_F(UserDaoTest, FindsByNameExactlyOrIgnoringCase) {
    // The seeded name is lower case, so the exact lookup must miss what the insensitive one finds.
    EXPECT_FALSE(db.userDao().getUserByUsername(QStringLiteral("ADMIN")).has_value());
    const auto admin = db.userDao().findByUsernameInsensitive(QStringLiteral("ADMIN"));
    ASSERT_TRUE(admin.has_value());
    EXPECT_EQ(admin->username, QStringLiteral("admin"));
    EXPECT_EQ(db.userDao().getUserById(admin->id)->username, QStringLiteral("admin"));
}

TEST_F(UserDaoTest, RefusesANameAnotherUserHasInAnyCase) {
    const qint64 maria = addUser(QStringLiteral("maría"));
    // Taken once maría is stored, so the count below shows that no refused insert left a row
    // behind.
    const qint64 before = count(QStringLiteral("users"));
    // MARÍA against maría needs case folding beyond ASCII; SQLite's built-in NOCASE would treat
    // the two as different names.
    for (const char* taken : {"Admin", "ADMIN", "MARÍA"}) {
        try {
            addUser(QString::fromUtf8(taken));
            FAIL() << taken;
        } catch (const DuplicateUsernameError& error) {
            // The message quotes the name as typed in this attempt, MARÍA for instance, and not
            // the stored maría.
            EXPECT_EQ(error.message(),
                      QStringLiteral("Ya existe un usuario con el nombre \"%1\".").arg(QString::fromUtf8(taken)));
        }
    }
    EXPECT_EQ(count(QStringLiteral("users")), before);

    EXPECT_THROW(db.userDao().updateUser(edit(maria, QStringLiteral("Admin"))), DuplicateUsernameError);
    EXPECT_EQ(db.userDao().getUserById(maria)->username, QStringLiteral("maría"));
    // Keeping (or re-casing) one's own name is no clash.
    EXPECT_TRUE(db.userDao().updateUser(edit(maria, QStringLiteral("María"))));
    EXPECT_EQ(db.userDao().getUserById(maria)->username, QStringLiteral("María"));
}

TEST_F(UserDaoTest, UpdatesAsAnInsertWouldAndKeepsWhatIsNotCarried) {
    const qint64 id = addUser(QStringLiteral("vendedor1"));
    const QDateTime created = db.userDao().getUserById(id)->createdAt;

    // An update is held to the same required fields as an insert: id and hash without a name are
    // refused, not taken as a partial change.
    UsersCompanion noName;
    noName.id = id;
    noName.passwordHash = QStringLiteral("$2a$10$x");
    EXPECT_THROW(db.userDao().updateUser(noName), InvalidDataError);

    UsersCompanion changes = edit(id, QStringLiteral("vendedor2"));
    changes.isActive = false;
    EXPECT_TRUE(db.userDao().updateUser(changes));
    const UserData stored = *db.userDao().getUserById(id);
    EXPECT_EQ(stored.username, QStringLiteral("vendedor2"));
    EXPECT_FALSE(stored.isActive);
    // edit passes no creation time, so the stored one has to survive the update.
    EXPECT_EQ(stored.createdAt, created);
    // An id without a row gives false and no exception.
    EXPECT_FALSE(db.userDao().updateUser(edit(9999, QStringLiteral("nadie"))));
}

TEST_F(UserDaoTest, ListsEveryRoleLinkOfEveryUser) {
    const qint64 noRole = addUser(QStringLiteral("sinrol"));
    const qint64 twoRoles = addUser(QStringLiteral("dosroles"));
    const auto roles = db.roleDao().getAllRoles();
    UserRoleDao links(db);
    links.assignRole(twoRoles, roles.at(0).id);
    links.assignRole(twoRoles, roles.at(1).id);

    // The list has one entry for each role link. A user without roles still appears once, with an
    // empty role name, and a user with two roles appears twice.
    int noRoleEntries = 0, twoRoleEntries = 0;
    for (const auto& entry : db.userDao().getAllUsersWithRole()) {
        if (entry.id() == noRole) {
            ++noRoleEntries;
            EXPECT_FALSE(entry.roleName.has_value());
        }
        if (entry.id() == twoRoles) ++twoRoleEntries;
        if (entry.user.username == QLatin1String("admin")) {
            EXPECT_EQ(entry.roleName, QStringLiteral("Administrador"));
        }
    }
    EXPECT_EQ(noRoleEntries, 1);
    EXPECT_EQ(twoRoleEntries, 2);
    // This list counts users and not links: admin and the two added here make 3, although dosroles
    // has two roles.
    EXPECT_EQ(db.userDao().getAllUsersAsModel().size(), 3u);
}

TEST_F(UserDaoTest, ChangesOnlyTheAdminPasswordAndDeletesWithLinks) {
    const qint64 other = addUser(QStringLiteral("cajero"));
    // The result is the number of rows changed; cajero keeping the old hash shows that the update
    // is limited to admin.
    EXPECT_EQ(db.userDao().updateAdminPassword(QStringLiteral("$2a$10$new")), 1);
    EXPECT_EQ(db.userDao().getUserByUsername(QStringLiteral("admin"))->passwordHash, QStringLiteral("$2a$10$new"));
    EXPECT_EQ(db.userDao().getUserById(other)->passwordHash, QStringLiteral("$2a$10$hash"));

    // Without this link the zero count after the delete would prove nothing.
    UserRoleDao(db).assignRole(other, db.roleDao().getAllRoles().at(0).id);
    EXPECT_EQ(db.userDao().deleteUser(other), 1);
    EXPECT_EQ(count(QStringLiteral("user_roles"), QStringLiteral("user_id = %1").arg(other)), 0);
}

}  // namespace
