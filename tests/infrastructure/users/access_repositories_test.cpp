/*
 * Runs the user, role and permission repositories, the grouping of permissions by module and the
 * service that assigns grants against the database supplied by the base fixture. The repositories,
 * DAOs and guard built in the fixture share that one db, so a test can write through a repository
 * and check the raw rows with SQL, or plant a row beneath the repository and watch how it reacts.
 * The database tests look permission ids up by key, from a map filled before each test. The last
 * test needs no database and feeds the grouping function hand-made rows.
 */
#include "core/password_hasher.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_permission_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/domain/repositories/users/permission_repository.h"
#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/role_repository.h"
#include "infrastructure/domain/repositories/users/user_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_repository.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"
#include "infrastructure/services/users/access_guard.h"
#include "infrastructure/services/users/assign_permissions_service.h"

namespace {

// The fields are built in the order they are declared, so each DAO stands before the repository
// that takes it, and both repositories and the guard stand before the assigner. Moving one up
// would hand over an object not yet constructed.
class AccessRepositoriesTest : public StaffDatabaseTest {
protected:
    // db has to be usable as soon as the base is constructed, because the field initialisers below
    // call its DAO getters before this runs.
    void SetUp() override {
        for (const auto& permission : db.permissionDao().getAllPermissions()) ids[permission.key] = permission.id;
    }
    // An unknown key gives 0, the default of QHash::value, not a failure. A mistyped key therefore
    // shows up later as a wrong grant.
    qint64 id(const char* key) const { return ids.value(QString::fromLatin1(key)); }
    // passwordHash carries the plain password here; createUser turns it into a hash before storing
    // it.
    static UserModel account(const QString& name, const QString& password, bool active = true) {
        UserModel user;
        user.username = name;
        user.passwordHash = password;
        user.isActive = active;
        return user;
    }
    // Dereferences the result unchecked, so the user must exist.
    QString storedHash(qint64 user) { return db.userDao().getUserById(user)->passwordHash; }
    // Sorted as texts, as are the expectations (sorted()).
    QStringList grants(const QString& table, const QString& holder, qint64 holderId) {
        // The arguments fill the lowest marker left: first the extra column, then table and holder
        // together, then the id. A user row has two columns and reads like "12|1", a role row just
        // "12". Table and holder become part of the SQL text, so pass literals only.
        return sorted(rows(db.connection(), QStringLiteral("SELECT permission_id%1 FROM %2 WHERE %3 = %4 ORDER BY 1")
                                                .arg(table == QLatin1String("user_permissions") ? ", allowed" : "")
                                                .arg(table, holder)
                                                .arg(holderId)));
    }
    // Takes the list by value, so the caller's own list keeps its order. As texts, "10" sorts
    // before "9", which is why both sides of a comparison need this.
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }

    QHash<QString, qint64> ids;
    UserRepository users{db.userDao()};
    RoleRepository roles{db.roleDao()};
    UserRoleDao userRoleDao{db};
    UserRoleRepository userRoles{userRoleDao};
    RolePermissionRepository rolePermissions{db.rolePermissionDao()};
    UserPermissionDao userPermissionDao{db};
    UserPermissionRepository userPermissions{userPermissionDao};
    PermissionRepository permissions{db.permissionDao()};
    AccessGuard guard{db};
    AssignPermissionsService assigner{rolePermissions, userPermissions, guard};
    const ActingUser owner{QStringLiteral("admin"), true, {}};
};

TEST_F(AccessRepositoriesTest, NamesAreStoredAndFoundTrimmedInLowerCase) {
    UserModel created = account(QStringLiteral("  Cajero Uno "), QStringLiteral("secreto"));
    // A fixed time lets the stored value be compared for equality, which the current time would
    // not.
    created.createdAt = QDateTime(QDate(2026, 1, 5), QTime(8, 30));
    const qint64 userId = users.createUser(created);

    const UserModel stored = *users.getUserById(userId);
    // Only the outer spaces go; the one between the words stays.
    EXPECT_EQ(stored.username, QStringLiteral("cajero uno"));
    EXPECT_EQ(stored.createdAt, created.createdAt);
    EXPECT_TRUE(stored.isActive);
    EXPECT_TRUE(PasswordHasher::isBcryptHash(stored.passwordHash));
    // The prefix pins the bcrypt variant 2a and cost 10, so changing the cost fails here even
    // though verify would still pass.
    EXPECT_TRUE(stored.passwordHash.startsWith(QLatin1String("$2a$10$")));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("secreto"), stored.passwordHash));

    for (const char* typed : {"CAJERO UNO ", " Cajero Uno", "cajero uno"}) {
        SCOPED_TRACE(typed);
        const auto found = users.getUserByUsername(QString::fromUtf8(typed));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->id, userId);
    }
    // The lookup compares the whole name, so the first word of a stored name finds nothing.
    EXPECT_FALSE(users.getUserByUsername(QStringLiteral("cajero")).has_value());

    const qint64 before = count(QStringLiteral("users"));
    // The duplicate is seen only after trimming and lowering: " CAJERO UNO" becomes "cajero uno",
    // which is taken. The count below shows that the refused call left no row behind.
    EXPECT_THROW(users.createUser(account(QStringLiteral(" CAJERO UNO"), QStringLiteral("x"))), DuplicateUsernameError);
    EXPECT_EQ(count(QStringLiteral("users")), before);
}

TEST_F(AccessRepositoriesTest, AnEditKeepsOrRehashesThePasswordAndKeepsTheCreationTime) {
    UserModel created = account(QStringLiteral("vendedora"), QStringLiteral("clave1"));
    created.createdAt = QDateTime(QDate(2025, 12, 1), QTime(7, 0));
    const qint64 userId = users.createUser(created);
    const QString original = storedHash(userId);

    // The editor passes the stored hash back when the password was left alone.
    UserModel edited = *users.getUserById(userId);
    // An edited name goes through the same trimming and lowering as a new one.
    edited.username = QStringLiteral(" Vendedora2 ");
    edited.isActive = false;
    // The flag tells what passwordHash holds: false for the stored hash, to be kept as it is, true
    // for a newly typed password, to be hashed.
    users.updateUser(edited, false);
    UserModel stored = *users.getUserById(userId);
    EXPECT_EQ(stored.username, QStringLiteral("vendedora2"));
    EXPECT_FALSE(stored.isActive);
    EXPECT_EQ(stored.passwordHash, original);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("clave1"), stored.passwordHash));
    EXPECT_EQ(stored.createdAt, created.createdAt);

    // A new salt each time: the same password gives another text.
    QStringList seen{original};
    // The first round compares with one earlier hash, the second with two. Because the texts
    // differ each time, verify is the only way to show that the password still matches.
    for (int round = 0; round < 2; ++round) {
        UserModel retyped = stored;
        retyped.passwordHash = QStringLiteral("clave1");
        retyped.createdAt = QDateTime(QDate(2030, 1, 1), QTime(0, 0));  // not written
        users.updateUser(retyped, true);
        stored = *users.getUserById(userId);
        EXPECT_FALSE(seen.contains(stored.passwordHash));
        EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("clave1"), stored.passwordHash));
        EXPECT_EQ(stored.createdAt, created.createdAt);
        seen << stored.passwordHash;
    }

    // A plain password without the flag would be stored in clear: refused.
    UserModel plain = stored;
    plain.passwordHash = QStringLiteral("clave2");
    plain.username = QStringLiteral("otro nombre");
    EXPECT_THROW(users.updateUser(plain, false), PasswordHashError);
    // Compares the whole model, so the new name must not be written either: the refusal covers the
    // entire edit, not just the password.
    EXPECT_EQ(*users.getUserById(userId), stored);
}

TEST_F(AccessRepositoriesTest, TheAdminPasswordGoesToTheAccountTheLoginFindsForAdmin) {
    // A second account serves as a control: its hash must survive each change of the admin
    // password.
    const qint64 other = users.createUser(account(QStringLiteral("cajero"), QStringLiteral("clave")));
    const QString otherHash = storedHash(other);
    users.updateAdminPassword(QStringLiteral("nueva-clave"));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("nueva-clave"), users.getUserByUsername("admin")->passwordHash));
    EXPECT_EQ(storedHash(other), otherHash);

    // Stored as "Admin", the login still lets it in as "admin": the change lands there.
    db.connection().execute(QStringLiteral("UPDATE users SET username = 'Admin' WHERE username = 'admin'"), {},
                            {QStringLiteral("users")});
    // The capital had to be written with SQL, since the repository stores names in lower case.
    users.updateAdminPassword(QStringLiteral("otra-clave"));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("otra-clave"), users.adminAccount()->passwordHash));
    // The change must land on the existing row, not on a newly made account.
    EXPECT_EQ(users.adminAccount()->id, 1);
    EXPECT_EQ(storedHash(other), otherHash);

    // Without such an account nothing is changed, and the caller hears of it.
    db.connection().execute(QStringLiteral("UPDATE users SET username = 'jefe' WHERE id = 1"), {},
                            {QStringLiteral("users")});
    // The dump takes every column of every user, so a changed hash or an added account would show.
    const QStringList before = rows(db.connection(), QStringLiteral("SELECT * FROM users ORDER BY id"));
    EXPECT_FALSE(users.adminAccount().has_value());
    EXPECT_THROW(users.updateAdminPassword(QStringLiteral("tercera")), std::runtime_error);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT * FROM users ORDER BY id")), before);
}

TEST_F(AccessRepositoriesTest, RolesSortByNameAndKeepAnEmptyDescriptionApartFromNone) {
    QStringList names;
    for (const RoleModel& role : roles.getAllRoles()) names << role.name;
    // These roles are in the database before the test adds its own.
    EXPECT_EQ(names, QStringList({"Administrador", "Supervisor", "Vendedor"}));

    const qint64 none = roles.createRole({0, QStringLiteral("Bodega"), std::nullopt});
    // A QString() inside the optional counts as a description that is present but empty, unlike
    // std::nullopt above.
    const qint64 empty = roles.createRole({0, QStringLiteral("Caja"), QString()});
    // Reads all roles again on each call, so it sees the latest update. An unknown id gives a
    // default RoleModel.
    const auto byId = [this](qint64 roleId) {
        for (const RoleModel& role : roles.getAllRoles())
            if (role.id == roleId) return role;
        return RoleModel{};
    };
    EXPECT_EQ(byId(none).description, std::nullopt);
    // This check is what tells empty from none; the comparison below holds for a null as well as
    // an empty QString.
    ASSERT_TRUE(byId(empty).description.has_value());
    EXPECT_EQ(*byId(empty).description, QString());

    roles.updateRole({empty, QStringLiteral("Cajas"), QStringLiteral("Cobra")});
    EXPECT_EQ(byId(empty), (RoleModel{empty, QStringLiteral("Cajas"), QStringLiteral("Cobra")}));
    // std::nullopt in an update clears the stored description; it does not mean "leave as it was".
    roles.updateRole({empty, QStringLiteral("Cajas"), std::nullopt});
    EXPECT_EQ(byId(empty).description, std::nullopt);
    // The two-letter name is refused, while "Caja" with four letters was accepted above.
    EXPECT_THROW(roles.updateRole({empty, QStringLiteral("Cj"), std::nullopt}), InvalidDataError);
}

TEST_F(AccessRepositoriesTest, AUserKeepsOneRoleAndTwoLinksAreAnError) {
    const qint64 userId = users.createUser(account(QStringLiteral("cajero"), QStringLiteral("clave")));
    const auto all = roles.getAllRoles();
    // A user without a role is a normal state and gives no value, not an error.
    EXPECT_EQ(userRoles.getRoleIdByUser(userId), std::nullopt);
    userRoles.replaceRoleForUser(userId, all.at(0).id);
    // The second replacement drops the first link, so reading the role still finds just one.
    userRoles.replaceRoleForUser(userId, all.at(1).id);
    EXPECT_EQ(userRoles.getRoleIdByUser(userId), all.at(1).id);

    userRoles.assignRole(userId, all.at(1).id);  // the same link again changes nothing
    // assignRole adds a link without removing the old one, so the user now has two. Reading must
    // then throw instead of picking one; the type of the exception is left open.
    userRoles.assignRole(userId, all.at(2).id);
    EXPECT_ANY_THROW(userRoles.getRoleIdByUser(userId));
    // Removes both links, which makes the role readable again after the error above.
    userRoles.removeAllRolesForUser(userId);
    EXPECT_EQ(userRoles.getRoleIdByUser(userId), std::nullopt);
}

TEST_F(AccessRepositoriesTest, AssignReplacesTheGrantsOfTheHolderItNames) {
    const qint64 role = roles.createRole({0, QStringLiteral("Cajero"), std::nullopt});
    const qint64 user = users.createUser(account(QStringLiteral("cajero"), QStringLiteral("clave")));
    const std::vector<qint64> offered{id("caja.abrir"), id("caja.cerrar"), id("inventario.ver")};
    rolePermissions.assignPermissions(role, offered);
    // A stored revocation of a permission about to be granted.
    db.userPermissions().insert(UserPermissionsCompanion::insert(user, id("caja.cerrar"), false));
    // The role starts with all three grants. The first two cases write to the user, so this
    // snapshot must still hold after them.
    const QStringList roleGrants = grants("role_permissions", "role_id", role);

    // The cases run in order on the same database, and each starts from what the one before left.
    // The last two expect the user's caja.abrir only because the second case granted it, so
    // reordering them changes the expectations.
    struct Case {
        const char* what;
        QString kind;
        // ticks[i] belongs to offered[i]: {false, true, true} grants caja.cerrar and
        // inventario.ver.
        std::vector<bool> ticks;
        QStringList roleAfter;
        QStringList userAfter;
    };
    // Builds a row as grants() returns it for a user, with allowed as 1. In the first case this
    // also proves that the planted revocation of caja.cerrar was turned into a grant.
    const auto yes = [](qint64 permission) { return QStringLiteral("%1|1").arg(permission); };
    const Case cases[] = {
        {"a user's grants, all allowed",
         QStringLiteral("usuario"),
         {false, true, true},
         roleGrants,
         {yes(id("caja.cerrar")), yes(id("inventario.ver"))}},
        {"the kind is compared exactly",
         QStringLiteral("Rol"),
         {true, false, false},
         roleGrants,
         {yes(id("caja.abrir"))}},
        {"a role with nothing ticked grants nothing",
         QStringLiteral("rol"),
         {false, false, false},
         {},
         {yes(id("caja.abrir"))}},
        {"a role's grants in place",
         QStringLiteral("rol"),
         {true, false, true},
         {QString::number(id("caja.abrir")), QString::number(id("inventario.ver"))},
         {yes(id("caja.abrir"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PermissionSelection selection;
        // The labels hold only an index and no permission key, so ticks can be matched to ids by
        // position alone.
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            selection.emplace_back(QStringLiteral("Caja - %1").arg(i), c.ticks[i]);
        // The holder is chosen by the same exact comparison the service is expected to make: "Rol"
        // is not "rol", so that case passes the user's id.
        assigner.assign(owner, c.kind, c.kind == QLatin1String("rol") ? role : user, offered, selection);
        EXPECT_EQ(grants("role_permissions", "role_id", role), sorted(c.roleAfter));
        EXPECT_EQ(grants("user_permissions", "user_id", user), sorted(c.userAfter));
    }

    // A selection that does not line up with the ids writes nothing.
    const QStringList before = grants("role_permissions", "role_id", role);
    // One tick against three offered ids. The role holds two grants at this point, so clearing
    // them before the check would be noticed below.
    EXPECT_THROW(assigner.assign(owner, QStringLiteral("rol"), role, offered, {{QStringLiteral("Caja - 0"), true}}),
                 std::invalid_argument);
    EXPECT_EQ(grants("role_permissions", "role_id", role), before);
}

TEST_F(AccessRepositoriesTest, EffectiveKeysHonourRevocationsAndExtraGrants) {
    const qint64 role = roles.createRole({0, QStringLiteral("Cajero"), std::nullopt});
    const qint64 user = users.createUser(account(QStringLiteral("cajero"), QStringLiteral("clave")));
    EXPECT_TRUE(userPermissions.getEffectivePermissions(user).isEmpty());

    // The role gives caja.abrir and caja.cerrar, the user's own rows add inventario.ver and revoke
    // caja.abrir, which leaves caja.cerrar and inventario.ver.
    rolePermissions.assignPermissions(role, {id("caja.abrir"), id("caja.cerrar")});
    userRoles.replaceRoleForUser(user, role);
    userPermissions.assignPermissions(user, {id("inventario.ver")});
    db.userPermissions().insert(UserPermissionsCompanion::insert(user, id("caja.abrir"), false));

    const QStringList keys = userPermissions.getEffectivePermissions(user);
    EXPECT_FALSE(keys.contains(QStringLiteral("caja.abrir")));
    EXPECT_TRUE(keys.contains(QStringLiteral("caja.cerrar")));
    EXPECT_TRUE(keys.contains(QStringLiteral("inventario.ver")));
    // The size rules out further keys and a key listed twice.
    EXPECT_EQ(keys.size(), 2);
}

TEST_F(AccessRepositoriesTest, PermissionsComeInTableOrderGroupedByFirstOccurrence) {
    const std::vector<PermissionModel> all = permissions.getAllPermissions();
    ASSERT_EQ(all.size(), db.permissionDao().getAllPermissions().size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const PermissionModel& a, const PermissionModel& b) { return a.id < b.id; }));

    const GroupedPermissions grouped = groupPermissionsByModule(all);
    QStringList modules;
    std::size_t listed = 0;
    for (const PermissionGroup& group : grouped) {
        modules << group.module;
        listed += group.permissions.size();
        for (const PermissionModel& permission : group.permissions) EXPECT_EQ(permission.module, group.module);
    }
    // The modules follow the lowest permission id in each, not the alphabet, so reordering the
    // permissions in the table changes this list.
    EXPECT_EQ(modules, QStringList({"Ventas", "Productos", "Clientes", "Caja", "Ajustes", "Planilla", "Empleados",
                                    "Movimientos", "Inventario"}));
    // Together with the module check in the loop, the sum shows up a permission lost or repeated
    // while grouping.
    EXPECT_EQ(listed, all.size());
}

TEST(GroupPermissionsByModule, KeepsFirstOccurrenceOrderAcrossInterleavedModules) {
    // B holds rows 1 and 3, A rows 2 and 5, C row 4. The expected order B, A, C differs from
    // alphabetical order, and no module with two rows has them side by side, so neither sorting
    // nor merging neighbours would pass.
    const std::vector<PermissionModel> permissions{
        {1, "Ver", "B"}, {2, "Crear", "A"}, {3, "Editar", "B"}, {4, "Borrar", "C"}, {5, "Anular", "A"}};
    const GroupedPermissions grouped = groupPermissionsByModule(permissions);
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0], (PermissionGroup{"B", {permissions[0], permissions[2]}}));
    EXPECT_EQ(grouped[1], (PermissionGroup{"A", {permissions[1], permissions[4]}}));
    EXPECT_EQ(grouped[2], (PermissionGroup{"C", {permissions[3]}}));
}

}  // namespace
