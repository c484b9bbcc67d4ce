/*
 * Tests how users, roles and permissions are linked in the database. A user's effective keys come
 * by two paths, the permissions of the role and the user's own overrides, so the fixture creates
 * one role and one user and leaves them unlinked until a test joins them. The replacement calls
 * are also given ids that break a foreign key, to see that a failed one leaves the stored links as
 * they were.
 */
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_permission_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "staff_database_test.h"

namespace {

class AccessLinksTest : public StaffDatabaseTest {
protected:
    void SetUp() override {
        // The permissions are already in the database, so tests name them by key and don't depend
        // on row ids.
        for (const auto& permission : db.permissionDao().getAllPermissions()) ids[permission.key] = permission.id;
        role = db.roleDao().insertRole(RolesCompanion::insert(QStringLiteral("Cajero")));
        user = db.userDao().insertUser(UsersCompanion::insert(QStringLiteral("cajero"), QStringLiteral("$2a$10$h")));
    }
    // An unknown key gives 0, the default of QHash::value, which is why the first test asserts
    // that its three keys exist before using them.
    qint64 id(const char* key) { return ids.value(QString::fromLatin1(key)); }

    QHash<QString, qint64> ids;
    qint64 role = 0;
    qint64 user = 0;
    UserRoleDao userRoles{db};
    UserPermissionDao userPermissions{db};
};

TEST_F(AccessLinksTest, EffectiveKeysAreRoleKeysPlusGrantsMinusRevocations) {
    ASSERT_TRUE(ids.contains(QStringLiteral("caja.abrir")));
    ASSERT_TRUE(ids.contains(QStringLiteral("caja.cerrar")));
    ASSERT_TRUE(ids.contains(QStringLiteral("inventario.ver")));
    EXPECT_TRUE(userPermissions.getEffectivePermissionKeys(user).isEmpty());

    db.rolePermissionDao().assignPermission(role, id("caja.abrir"));
    db.rolePermissionDao().assignPermission(role, id("caja.cerrar"));
    db.rolePermissionDao().assignPermission(role, id("caja.cerrar"));  // ignored, not an error
    EXPECT_EQ(db.rolePermissionDao().getPermissionsByRole(role).size(), 2u);
    userRoles.assignRole(user, role);
    userPermissions.setUserPermission(user, id("inventario.ver"));
    // setUserPermission as called here stores a grant, so the revocation is written straight to
    // the table.
    db.userPermissions().insert(UserPermissionsCompanion::insert(user, id("caja.cerrar"), false));

    // The role gives caja.abrir and caja.cerrar, the grant adds inventario.ver and the revocation
    // takes caja.cerrar away, which leaves two, the role's key first.
    EXPECT_EQ(userPermissions.getEffectivePermissionKeys(user),
              QStringList({QStringLiteral("caja.abrir"), QStringLiteral("inventario.ver")}));

    // A grant over a stored revocation turns it into a grant.
    userPermissions.setUserPermission(user, id("caja.cerrar"));
    // The allowed rows are now inventario.ver and caja.cerrar; with the latter no longer revoked,
    // the user has three keys.
    EXPECT_EQ(count(QStringLiteral("user_permissions"), QStringLiteral("allowed = 1")), 2);
    EXPECT_EQ(userPermissions.getEffectivePermissionKeys(user).size(), 3);
}

TEST_F(AccessLinksTest, ReplacementsAreAllOrNothing) {
    db.rolePermissionDao().replacePermissionsForRole(role, {id("caja.abrir"), id("caja.cerrar")});
    userPermissions.replaceUserPermissions(user, {id("inventario.ver")});
    userRoles.replaceRoleForUser(user, role);
    const QStringList before = userPermissions.getEffectivePermissionKeys(user);
    // Two role keys and one grant. With an empty list the comparison after the failures would
    // prove nothing.
    ASSERT_EQ(before.size(), 3);

    // The last id names no permission (or role): the foreign key stops the
    // replacement halfway, and what was there before must still be there.
    constexpr qint64 missing = 999999;
    EXPECT_THROW(db.rolePermissionDao().replacePermissionsForRole(role, {id("caja.abrir"), missing}), SqliteError);
    EXPECT_THROW(userPermissions.replaceUserPermissions(user, {id("caja.abrir"), missing}), SqliteError);
    EXPECT_THROW(userRoles.replaceRoleForUser(user, missing), SqliteError);
    // One comparison covers all three failed calls, since the keys depend on the role's
    // permissions, the user's grants and the user's role.
    EXPECT_EQ(userPermissions.getEffectivePermissionKeys(user), before);
    EXPECT_EQ(userRoles.getRoleByUser(user)->roleId, role);

    // Relies on a role already in the database that sorts before Cajero. The count below shows
    // that the old link was replaced and not joined by a second one.
    userRoles.replaceRoleForUser(user, db.roleDao().getAllRoles().at(0).id);
    EXPECT_NE(userRoles.getRoleByUser(user)->roleId, role);
    EXPECT_EQ(count(QStringLiteral("user_roles"), QStringLiteral("user_id = %1").arg(user)), 1);
}

TEST_F(AccessLinksTest, RolesSortByCharacterCodeAndKeepAnAbsentDescription) {
    db.roleDao().insertRole(RolesCompanion::insert(QStringLiteral("administrador")));
    QStringList names;
    for (const auto& entry : db.roleDao().getAllRoles()) names << entry.name;
    // V is 0x56 and a is 0x61, so capitals come first; a sort that ignores case would swap these
    // two.
    EXPECT_LT(names.indexOf(QStringLiteral("Vendedor")), names.indexOf(QStringLiteral("administrador")));

    RolesCompanion described = RolesCompanion::insert(QStringLiteral("Cajero"));
    described.id = role;
    described.description = QStringLiteral("Cobra en caja");
    EXPECT_TRUE(db.roleDao().updateRole(described));
    // No description is set here, and updateRole must take that as leaving the column alone, not
    // as writing null.
    RolesCompanion renamed = RolesCompanion::insert(QStringLiteral("Cajera"));
    renamed.id = role;
    EXPECT_TRUE(db.roleDao().updateRole(renamed));
    const auto stored = db.roles().selectSingle(QStringLiteral("WHERE id = ?"), {role});
    EXPECT_EQ(stored->name, QStringLiteral("Cajera"));
    EXPECT_EQ(stored->description, QStringLiteral("Cobra en caja"));
}

}  // namespace
