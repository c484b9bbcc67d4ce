/*
 * Checks that a user can change accounts, roles and permissions only within the permissions he
 * holds, unless he is the owner or acts with the administrator's approval. The fixture stores one
 * user for each of three roles and redirects the log into a list. Each test turns a user into an
 * ActingUser, which carries his permissions as they were at that moment, and passes it to the
 * account and assignment services, which share one guard. The first test expects an exception and
 * no trace in the tables or the log; the second expects the changes and their exact log lines.
 */
#include "infrastructure/services/users/access_guard.h"
#include "core/log_sink.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_permission_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_repository.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"
#include "infrastructure/services/users/assign_permissions_service.h"
#include "infrastructure/services/users/user_account_service.h"
#include "support/qstring_printer.h"

namespace {

// The seeded roles after the owner took two keys off "Supervisor".
class AccessGuardTest : public StaffDatabaseTest {
protected:
    void SetUp() override {
        // The target captures this, so TearDown must put the previous one back before the fixture
        // is destroyed. Messages from the set-up itself are dropped by the clear() at its end.
        _previous = LogSink::setTarget([this](const LogEntry& entry) { logged << entry.message; });
        std::vector<qint64> supervisor;
        for (const RolePermissionData& grant : db.rolePermissionDao().getPermissionsByRole(role("Supervisor")))
            if (grant.permissionId != permission("caja.ver_cierres") &&
                grant.permissionId != permission("ventas.cancelar"))
                supervisor.push_back(grant.permissionId);
        // Replaces the role's whole set with the filtered list, which is how the two keys
        // disappear. It must happen before as() is called for carlos, since that reads his
        // effective permissions at once.
        rolePermissions.assignPermissions(role("Supervisor"), supervisor);
        carlos = userWithRole(QStringLiteral("carlos"), "Supervisor");
        ana = userWithRole(QStringLiteral("ana"), "Vendedor");
        jefa = userWithRole(QStringLiteral("jefa"), "Administrador");
        logged.clear();
    }
    void TearDown() override { LogSink::setTarget(_previous); }

    qint64 role(const char* name) {
        return number(db.connection(), QStringLiteral("SELECT id FROM roles WHERE name = '%1'").arg(name));
    }
    qint64 permission(const char* key) {
        return number(db.connection(), QStringLiteral("SELECT id FROM permissions WHERE key = '%1'").arg(key));
    }
    static UserModel fresh(const QString& name) {
        return {0, name, QStringLiteral("123456"), true, QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    }
    qint64 userWithRole(const QString& name, const char* roleName) {
        // Goes to the repositories directly, past the guard, so that a user can be given a role
        // without anyone acting.
        const qint64 id = users.createUser(fresh(name));
        userRoles.assignRole(id, role(roleName));
        return id;
    }
    std::optional<qint64> roleOf(qint64 user) { return userRoles.getRoleIdByUser(user); }
    // The session of `user` after a normal login.
    ActingUser as(qint64 user, const QString& name) {
        // false marks an ordinary user, for whom the permission set decides. The set is a
        // snapshot: later changes to the user's role do not alter an ActingUser already made.
        return {name, false, userPermissions.getEffectivePermissions(user)};
    }
    UserModel stored(qint64 id) { return *users.getUserById(id); }

    UserRepository users{db.userDao()};
    UserRoleDao userRoleDao{db};
    UserRoleRepository userRoles{userRoleDao};
    RolePermissionRepository rolePermissions{db.rolePermissionDao()};
    UserPermissionDao userPermissionDao{db};
    UserPermissionRepository userPermissions{userPermissionDao};
    // Members are initialised in the order of their declaration, so the repositories and the guard
    // must stay above the two services that receive them.
    AccessGuard guard{db};
    UserAccountService accounts{db, users, guard};
    AssignPermissionsService assigner{rolePermissions, userPermissions, guard};
    qint64 carlos = 0, ana = 0, jefa = 0;
    QStringList logged;

private:
    LogTarget _previous;
};

}  // namespace

// Every way a supervisor could reach a key he lacks: each refused in Spanish
// naming what he lacks, and nothing stored or logged.
TEST_F(AccessGuardTest, ASupervisorCannotGiveAKeyHeLacksByAnyPath) {
    const ActingUser supervisor = as(carlos, QStringLiteral("carlos"));
    const qint64 admins = role("Administrador");
    // One sum over four tables shows whether rows were added or removed. A role exchanged for
    // another leaves the sum as it was, which is why roleOf() is checked separately at the end.
    const qint64 before = count(QStringLiteral("user_roles")) + count(QStringLiteral("role_permissions")) +
                          count(QStringLiteral("user_permissions")) + count(QStringLiteral("users"));
    std::vector<qint64> everything;
    for (const RolePermissionData& grant : db.rolePermissionDao().getPermissionsByRole(admins))
        everything.push_back(grant.permissionId);
    PermissionSelection allTicked;
    // Ticks belong to the permission ids by position: tick 0 to everything[0], and so on. The key
    // strings only label them.
    for (std::size_t i = 0; i < everything.size(); ++i) allTicked.emplace_back(QString::number(i), true);
    PermissionSelection noneTicked = allTicked;
    for (auto& tick : noneTicked) tick.second = false;

    struct Case {
        const char* what;
        std::function<void()> attempt;
    };
    // The attempts cover giving and taking alike. Editing jefa passes no role at all and emptying
    // her role only removes keys, yet both must be refused because the target holds more than the
    // supervisor. In the last case the deletion sits in a callback, which must not run before the
    // check.
    const Case cases[] = {
        {"raising himself", [&] { accounts.updateAccount(supervisor, stored(carlos), false, admins); }},
        {"raising a seller", [&] { accounts.updateAccount(supervisor, stored(ana), false, admins); }},
        {"a new account with the stronger role",
         [&] { accounts.addAccount(supervisor, fresh(QStringLiteral("nuevo")), admins); }},
        {"editing a stronger account", [&] { accounts.updateAccount(supervisor, stored(jefa), false, std::nullopt); }},
        {"taking the keys back onto his role",
         [&] { assigner.assign(supervisor, QStringLiteral("rol"), role("Supervisor"), everything, allTicked); }},
        {"emptying the stronger role",
         [&] { assigner.assign(supervisor, QStringLiteral("rol"), admins, everything, noneTicked); }},
        {"granting them to himself",
         [&] { assigner.assign(supervisor, QStringLiteral("usuario"), carlos, everything, allTicked); }},
        {"deleting a stronger account",
         [&] { accounts.deleteAccount(supervisor, jefa, [&] { users.deleteUser(jefa); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.attempt();
            // Reached only when the attempt went through. The failure is recorded and the loop
            // goes on, so one gap does not hide the others.
            ADD_FAILURE() << "not refused";
        } catch (const GrantRefusedError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("que usted no tiene: ")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QStringLiteral("Ver cierres anteriores")))
                << error.message().toStdString();
        }
    }
    EXPECT_EQ(roleOf(carlos), role("Supervisor"));
    EXPECT_EQ(roleOf(ana), role("Vendedor"));
    EXPECT_EQ(count(QStringLiteral("user_roles")) + count(QStringLiteral("role_permissions")) +
                  count(QStringLiteral("user_permissions")) + count(QStringLiteral("users")),
              before);
    EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char(10)).toStdString();
}

// What he holds himself he may give; the owner and an approval by the
// administrator's password give anything; each change is logged with who.
TEST_F(AccessGuardTest, WhatTheActorHoldsGoesThroughAndIsLoggedWithWhoMadeIt) {
    const ActingUser supervisor = as(carlos, QStringLiteral("carlos"));
    // Allowed only because the set-up reduced the Supervisor role itself: carlos holds everything
    // the role now grants. Lowering ana again works for the same reason.
    accounts.updateAccount(supervisor, stored(ana), false, role("Supervisor"));
    EXPECT_EQ(roleOf(ana), role("Supervisor"));
    accounts.updateAccount(supervisor, stored(ana), false, role("Vendedor"));
    const qint64 nuevo = accounts.addAccount(supervisor, fresh(QStringLiteral("Nuevo")), role("Vendedor"));
    accounts.deleteAccount(supervisor, nuevo, [&] { users.deleteUser(nuevo); });

    // approvedByAdmin() gives a separate actor for this one call, and the log marks it with "(con
    // clave de admin)". The same change without it is refused in the test above.
    accounts.updateAccount(supervisor.approvedByAdmin(), stored(carlos), false, role("Administrador"));
    EXPECT_EQ(roleOf(carlos), role("Administrador"));
    const ActingUser owner{QStringLiteral("admin"), true, {}};
    // The owner's own permission set is empty, so the true flag alone lets this through. Only
    // ventas.crear is ticked and the result replaces the role's set: caja.abrir goes because it is
    // unticked, the other nine logged keys because they are not in the list. ventas.crear is not
    // logged, as the role already had it.
    assigner.assign(owner, QStringLiteral("rol"), role("Vendedor"),
                    {permission("ventas.crear"), permission("caja.abrir")},
                    {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}});

    // Six changes give six lines in the order of the calls. The account created as "Nuevo" is
    // logged in lower case, and removed permissions carry a Unicode minus sign, not a hyphen.
    EXPECT_EQ(logged, (QStringList{
                          QStringLiteral("👥 [Accesos] carlos cambió el rol de ana: «Vendedor» → «Supervisor»."),
                          QStringLiteral("👥 [Accesos] carlos cambió el rol de ana: «Supervisor» → «Vendedor»."),
                          QStringLiteral("👥 [Accesos] carlos creó el usuario nuevo con el rol «Vendedor»."),
                          QStringLiteral("👥 [Accesos] carlos eliminó el usuario nuevo."),
                          QStringLiteral("👥 [Accesos] carlos (con clave de admin) cambió el rol de carlos: "
                                         "«Supervisor» → «Administrador»."),
                          QStringLiteral("👥 [Accesos] admin cambió los permisos del rol «Vendedor»: −Abrir caja, "
                                         "−Cerrar caja, −Retirar dinero, −Agregar dinero, −Abrir Periodo Nómina, "
                                         "−Cerrar Periodo Nómina, −Registrar Vale, −Registrar Abono, −Registrar "
                                         "Extra/Bono, −Registrar Deducción."),
                      }));
}
