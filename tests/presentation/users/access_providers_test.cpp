/*
 * Checks the providers behind the user, role and permission screens against a real test database:
 * what the notifiers publish, which errors reach the caller and what a login reads back. Clock,
 * timers and database belong to the fixture and are lent to the context, so data written through
 * one service is visible to the others. Tests usually read or build a notifier, start recording
 * its publications and then change data, so the recorded words cover just the steps under test.
 * Failures are real database errors, produced by renaming a table or by a row that still refers to
 * a user.
 */
#include "core/manual_timers.h"
#include "core/password_hasher.h"
#include "core/providers/time_providers.h"
#include "daos/staff_database_test.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/users/permission_providers.h"
#include "presentation/providers/users/role_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "support/drive_task.h"

namespace {

class AccessProvidersTest : public StaffDatabaseTest {
protected:
    AccessProvidersTest() {
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    }
    // The plain password goes into passwordHash here. The login test signs in with that same text,
    // "clave-Cajera" for the account "Cajera", so createUser does the hashing.
    qint64 addUser(const QString& name) {
        UserModel user;
        user.username = name;
        user.passwordHash = QStringLiteral("clave-%1").arg(name);
        return context.read(userRepositoryProvider).createUser(user);
    }
    // What a notifier publishes, one word per publication.
    template <class N>
    void record(N& notifier) {
        // The state is read at the moment of the signal, so quick changes in a row are noted one
        // by one. Publications from before this call are not in the list.
        QObject::connect(&notifier, &NotifierBase::changed, [this, &notifier] {
            const auto& state = notifier.state();
            published << (state.isLoading() ? "loading" : state.isData() ? "data" : "error");
        });
    }
    // Looks at the value and not at the kind of state, because a notifier can hold an error and
    // its last good list together.
    QStringList userNames(const UserNotifier& notifier) {
        QStringList names;
        if (const auto* users = notifier.state().value())
            for (const UserWithRoleModel& entry : *users) names << entry.user.username;
        return names;
    }
    // Moving a table aside makes the next query that needs it fail in SQLite, and moving it back
    // restores the rows untouched.
    void renameTable(const char* from, const char* to) {
        db.connection().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
    }

    // The timers are given the clock's address, so the clock is declared before them and outlives
    // them.
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    AppContext context;
    QStringList published;
};

TEST_F(AccessProvidersTest, TheListsArriveLoadedAndAReloadNeverShowsLoadingAgain) {
    UserNotifier& users = context.read(userProvider);
    EXPECT_TRUE(users.state().isData());
    EXPECT_EQ(userNames(users), QStringList{"admin"});
    QStringList roleNames;
    for (const RoleModel& role : *context.read(rolesProvider).state().value()) roleNames << role.name;
    EXPECT_EQ(roleNames, QStringList({"Administrador", "Supervisor", "Vendedor"}));

    // Made by hand it starts in loading, and the first load publishes the data.
    UserNotifier fresh(context.read(userRepositoryProvider));
    EXPECT_TRUE(fresh.state().isLoading());
    // Recording starts after construction, so the initial loading state is not among the words.
    // Had a reload gone back to loading, the word would appear in the list compared below.
    record(fresh);
    fresh.loadUsers();
    // The account is added before the table is moved away. The failed load must therefore still
    // show the old list without "cajero", and the load after the repair must show both.
    addUser(QStringLiteral("cajero"));
    renameTable("user_roles", "user_roles_aside");
    fresh.loadUsers();
    EXPECT_FALSE(fresh.state().error().isEmpty());
    EXPECT_EQ(userNames(fresh), QStringList{"admin"});  // the last good list stays beside the error
    renameTable("user_roles_aside", "user_roles");
    fresh.loadUsers();
    EXPECT_EQ(published, QStringList({"data", "error", "data"}));
    EXPECT_EQ(userNames(fresh), QStringList({"admin", "cajero"}));
}

TEST_F(AccessProvidersTest, DeletingReloadsButARefusedDeleteReachesTheCallerWithoutReload) {
    UserNotifier& users = context.read(userProvider);
    const qint64 plain = addUser(QStringLiteral("temporal"));
    const qint64 withShift = addUser(QStringLiteral("cajero"));
    const qint64 closure =
        db.fiscalClosures().insert(FiscalClosuresCompanion::insert(clock.now(), QStringLiteral("open")));
    // The shift refers to the user, so the database refuses to delete that account.
    db.workShifts().insert(WorkShiftsCompanion::insert(closure, withShift, clock.now()));
    users.loadUsers();
    record(users);

    EXPECT_THROW(users.deleteUser(withShift), SqliteError);
    // The exception leaves deleteUser before a reload, so nothing is published and the caller
    // alone learns of the refusal.
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(context.read(userRepositoryProvider).getUserById(withShift).has_value());

    users.deleteUser(plain);
    EXPECT_EQ(published, QStringList{"data"});
    EXPECT_EQ(userNames(users), QStringList({"admin", "cajero"}));
}

TEST_F(AccessProvidersTest, TheAdminPasswordChangeReloadsTheList) {
    UserNotifier& users = context.read(userProvider);
    record(users);
    users.updateAdminPassword(QStringLiteral("clave-nueva"));
    EXPECT_EQ(published, QStringList{"data"});
    // The check uses the hash in the published list, not one read from the database, so it proves
    // that the reload carried the new password's hash.
    EXPECT_TRUE(
        PasswordHasher::verify(QStringLiteral("clave-nueva"), users.state().value()->front().user.passwordHash));
}

TEST_F(AccessProvidersTest, GroupedPermissionsAreComputedOnceInTheSeededModuleOrder) {
    const GroupedPermissions& grouped = context.read(groupedPermissionsProvider);
    QStringList modules;
    for (const PermissionGroup& group : grouped) modules << group.module;
    EXPECT_EQ(modules, QStringList({"Ventas", "Productos", "Clientes", "Caja", "Ajustes", "Planilla", "Empleados",
                                    "Movimientos", "Inventario"}));
    // Equal addresses mean that the second read returned the stored groups and did not build them
    // again.
    EXPECT_EQ(&context.read(groupedPermissionsProvider), &grouped);
}

// The session reads accounts and keys from the same layer the screens write.
TEST_F(AccessProvidersTest, ALoginSeesTheAccountsAndGrantsStoredThroughTheseServices) {
    const qint64 user = addUser(QStringLiteral("Cajera"));
    const qint64 role = context.read(roleRepositoryProvider).createRole({0, QStringLiteral("Cajero"), std::nullopt});
    UserRoleDao links(db);
    UserRoleRepository(links).replaceRoleForUser(user, role);

    qint64 open = 0, close = 0, stock = 0;
    std::vector<qint64> offered;
    PermissionSelection forRole, forUser;
    for (const PermissionGroup& group : context.read(groupedPermissionsProvider))
        for (const PermissionModel& permission : group.permissions) {
            offered.push_back(permission.id);
            const QString key = group.module + " - " + permission.name;
            // The grouped models are matched by id to the stored key, because a selection is
            // labelled "module - name" while the session works with keys such as "caja.abrir".
            const QString stored = db.permissions().selectSingle("WHERE id = ?", {permission.id})->key;
            if (stored == QLatin1String("caja.abrir")) open = permission.id;
            if (stored == QLatin1String("caja.cerrar")) close = permission.id;
            if (stored == QLatin1String("inventario.ver")) stock = permission.id;
            // The two selections do not overlap: the role gets both cash keys and the user gets
            // the stock key directly. Each carries an entry for every permission offered, with
            // false for those not given.
            forRole.emplace_back(key, stored == QLatin1String("caja.abrir") || stored == QLatin1String("caja.cerrar"));
            forUser.emplace_back(key, stored == QLatin1String("inventario.ver"));
        }
    // An id left at 0 means that its key was not found among the groups, and the comparison at the
    // end would then say little.
    ASSERT_TRUE(open && close && stock);
    AssignPermissionsService& assign = context.read(assignPermissionsProvider);
    const ActingUser owner{QStringLiteral("admin"), true, {}};
    assign.assign(owner, QStringLiteral("rol"), role, offered, forRole);
    assign.assign(owner, QStringLiteral("usuario"), user, offered, forUser);

    // The session is first read here, after the account was stored, so its list holds the seeded
    // administrator and "Cajera".
    AuthNotifier& auth = context.read(authProvider);
    EXPECT_EQ(auth.state().allUsers.size(), 2);
    // Spaces around the name and its letter case do not matter for the login. The task waits on
    // manual time, which drive() moves until it has finished.
    test_support::drive(auth.login(QStringLiteral(" CAJERA "), QStringLiteral("clave-Cajera")), timers);
    ASSERT_TRUE(auth.state().user.has_value());
    EXPECT_EQ(auth.state().user->id, user);
    QStringList keys = auth.state().permissions;
    keys.sort();
    // The result joins the role's two keys with the user's own one. It is sorted first because the
    // order of the keys is not part of what is checked.
    EXPECT_EQ(keys, QStringList({"caja.abrir", "caja.cerrar", "inventario.ver"}));
    EXPECT_EQ(&context.read(effectivePermissionReaderProvider),
              static_cast<EffectivePermissionReader*>(&context.read(userPermissionRepositoryProvider)));
}

}  // namespace
