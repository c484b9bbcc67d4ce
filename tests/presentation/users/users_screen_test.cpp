/*
 * Drives the users screen through its widgets and compares what it shows with what the repository
 * and the tables hold. All tests but one open a session and show a UsersScreen in the fixture's
 * window, then click a row or the add button, work in the dialog on top and read the dialog count,
 * the toast and the stored user. The remaining test calls the account service directly to check
 * that a failed role link undoes the whole change. A save that succeeds closes the editor and a
 * refused one leaves it open, so host->count() is the usual sign of the outcome. Dialogs left open
 * must be closed before the next case, since lookups go to the topmost one.
 */
#include "users_screens_fixture.h"

#include "core/password_hasher.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"
#include "infrastructure/services/users/user_account_service_provider.h"
#include "presentation/screens/settings/users/permission_modal.h"
#include "presentation/screens/settings/users/user_modal.h"
#include "presentation/screens/settings/users/users_screen.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// Expected after a click without the key, and expected to be absent after one with it.
const QString kUsersDenied = QStringLiteral("Acceso denegado: No tienes permiso.");

class UsersScreenTest : public UsersScreensTest {
protected:
    // The list as the provider holds it, one "name/role" entry per user, such as "pedro/Vendedor".
    // It reads the state behind the screen, so tests pair it with rowOf or inRow when the widgets
    // matter too. The value is dereferenced unchecked: the list must have loaded.
    QStringList listed() {
        QStringList names;
        for (const auto& entry : *context.read(userProvider).state().value())
            names << entry.user.username + u'/' + entry.roleName.value_or(QStringLiteral("Sin rol"));
        return names;
    }
    QLineEdit* field(const char* name) { return inDialog<QLineEdit>(name); }
    // Opens the add editor and fills it in.
    void add(const QString& name, const QString& password, const QString& role = {}) {
        click(window->findChild<QPushButton*>(QStringLiteral("usersAdd")));
        ASSERT_NE(field("userName"), nullptr);
        field("userName")->setText(name);
        field("userPassword")->setText(password);
        if (!role.isEmpty()) chooseRole(role);
        click(inDialog<QPushButton>("userSave"));
    }
    void edit(const QString& username) { click(inRow(username, "userRowEdit")); }
    QString passwordError() {
        auto* label = inDialog<QLabel>("userPasswordError");
        // A label that is hidden inside the dialog counts as no error, even if it still carries
        // text. isVisibleTo asks about the label relative to the dialog, so it does not depend on
        // the window itself being on screen.
        return label && label->isVisibleTo(topDialog()) ? label->text() : QString();
    }
    // Asks the repository rather than the screen, so a test sees what was really saved. Empty when
    // there is no such user.
    std::optional<UserModel> stored(const QString& name) {
        return context.read(userRepositoryProvider).getUserByUsername(name);
    }
    // Number of role links of a user. A change of role must leave it at 1, since the old link is
    // replaced and not added to.
    qint64 links(qint64 userId) {
        return count(QStringLiteral("user_roles"), QStringLiteral("user_id = %1").arg(userId));
    }
};

}  // namespace

// Each gated control with its key and without it; a new login re-evaluates
// the same controls.
TEST_F(UsersScreenTest, GatedControlsFollowTheKeysOfTheSession) {
    // The row that the in-row controls are looked up in. It belongs to neither of the accounts
    // that log in, so opening one's own account plays no part.
    account(QStringLiteral("otro"));
    struct Case {
        const char* control;
        const char* key;
        bool inRow;
    };
    const Case cases[] = {
        {"usersAdd", "usuarios.crear", false},    {"userRowName", "usuarios.editar", true},
        {"userRowEdit", "usuarios.editar", true}, {"userRowDelete", "usuarios.eliminar", true},
        {"usersRoles", "roles.gestionar", false},
    };
    const QStringList everyUserKey = {QStringLiteral("usuarios.crear"), QStringLiteral("usuarios.editar"),
                                      QStringLiteral("usuarios.eliminar")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const QString key = QString::fromLatin1(c.key);
        // The roles keys are not grantable: only the administrator holds them.
        const bool grantable = !key.startsWith(QLatin1String("roles."));
        // The case index keeps the names unique, because accounts of earlier cases stay in the
        // database: the first case uses con0 and sin0, the last sin4.
        const QString with = QStringLiteral("con") + QString::number(&c - cases);
        const QString without = QStringLiteral("sin") + QString::number(&c - cases);
        if (grantable) account(with, {key});
        // Takes away just the key under test, so a gate bound to the wrong key would show: for
        // usuarios.crear the account keeps editar and eliminar. For roles.gestionar nothing is
        // removed, and all three user keys together still must not open it.
        QStringList others = everyUserKey;
        others.removeAll(key);
        account(without, others);

        // Shown before the login of this case, so the control has to exist whatever the session
        // is, and its gate must follow the logins that come after.
        auto* page = show(new UsersScreen(usersScreenDeps(context)));
        auto control = [&] {
            return c.inRow ? inRow(QStringLiteral("otro"), c.control)
                           : window->findChild<QPushButton*>(QLatin1String(c.control));
        };
        ASSERT_NE(control(), nullptr);
        // Found again each time: rows are rebuilt when the list reloads.
        auto gate = [&] { return control()->findChild<PermissionGate*>(); };
        ASSERT_NE(gate(), nullptr);

        if (grantable)
            login(with);
        else
            loginAsAdmin();
        EXPECT_TRUE(gate()->allowed());
        clearToast();
        click(control());
        // Another message would be acceptable here; what must not appear is the refusal.
        EXPECT_NE(toastText(), kUsersDenied);
        // Drops whatever the permitted click opened. For the delete button this leaves the
        // question unconfirmed, so the row is still there for the locked half of the case.
        host->closeAll();
        settle();

        login(without);  // same page, same control
        EXPECT_FALSE(gate()->allowed());
        EXPECT_TRUE(control()->isVisible());
        click(control());
        EXPECT_EQ(toastText(), kUsersDenied);
        EXPECT_EQ(host->count(), 0);
        if (QString::fromLatin1(c.control) == QLatin1String("usersRoles")) {
            EXPECT_TRUE(control()->property("permissionLocked").toBool());
        }
        // The next case searches the whole window by object name and could otherwise find the
        // control of this page.
        delete page;
        clearToast();
    }
}

TEST_F(UsersScreenTest, AddingChecksThePasswordAndStoresTheNameInLowerCase) {
    loginAsAdmin();
    show(new UsersScreen(usersScreenDeps(context)));
    struct Case {
        const char* name;
        const char* password;
        const char* error;
    };
    // One case for each password rule: nothing typed, and five digits where six are the minimum.
    // The name is valid in both, so the password is the sole reason for the refusal.
    const Case refused[] = {
        {"Maria", "", "La contraseña es obligatoria"},
        {"Maria", "12345", "Clave mínima de 6 dígitos"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.password);
        add(QString::fromLatin1(c.name), QString::fromLatin1(c.password));
        EXPECT_EQ(passwordError(), QString::fromUtf8(c.error));
        EXPECT_EQ(host->count(), 1);
        EXPECT_EQ(field("userName")->text(), QStringLiteral("Maria"));  // the values stay
        EXPECT_FALSE(stored(QStringLiteral("maria")));
        host->closeAll();
        settle();
    }

    // Blanks only: nothing happens and nothing is said.
    clearToast();
    // The password is valid, so only the blank name can stop the save. The editor stays open, with
    // neither a field error nor a toast.
    add(QStringLiteral("   "), QStringLiteral("123456"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(passwordError(), QString());
    EXPECT_EQ(toastText(), QString());
    host->closeAll();
    settle();

    // The blanks around the name are cut off as well as the capital lowered: " Maria " is looked
    // up and listed as "maria".
    add(QStringLiteral(" Maria "), QStringLiteral("123456"));
    EXPECT_EQ(host->count(), 0);
    ASSERT_TRUE(stored(QStringLiteral("maria")));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("123456"), stored(QStringLiteral("maria"))->passwordHash));
    // Stored in whole seconds.
    EXPECT_EQ(stored(QStringLiteral("maria"))->createdAt.toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
    // The provider's list and the row on the page are checked separately, as a reload could reach
    // one and not the other.
    EXPECT_TRUE(listed().contains(QStringLiteral("maria/Sin rol")));
    EXPECT_NE(rowOf(QStringLiteral("maria")), nullptr);
    EXPECT_EQ(inRow<QLabel>(QStringLiteral("maria"), "userRowRole")->text(), QStringLiteral("Sin rol"));

    add(QStringLiteral("pedro"), QStringLiteral("654321"), QStringLiteral("Vendedor"));
    EXPECT_TRUE(listed().contains(QStringLiteral("pedro/Vendedor")));
}

TEST_F(UsersScreenTest, ThePasswordFieldTakesDigitsOnly) {
    loginAsAdmin();
    show(new UsersScreen(usersScreenDeps(context)));
    click(window->findChild<QPushButton*>(QStringLiteral("usersAdd")));
    QLineEdit* password = field("userPassword");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    password->setFocus();
    // Sent as single key events, the way a user types. Letters, the blank and the dash are dropped
    // and the digits around them kept, so "12ab 3-4" leaves "1234".
    QTest::keyClicks(password, QStringLiteral("12ab 3-4"));
    EXPECT_EQ(password->text(), QStringLiteral("1234"));
}

TEST_F(UsersScreenTest, EditingKeepsOrReplacesThePasswordAndReplacesTheRole) {
    const qint64 id = account(QStringLiteral("luis"));
    UserRoleDao dao(db);
    // Linked through the repository before the page is shown, so the editor has an existing role
    // to preselect and later to replace.
    UserRoleRepository(dao).assignRole(id, roleId(QStringLiteral("Vendedor")));
    loginAsAdmin();
    show(new UsersScreen(usersScreenDeps(context)));
    const QString original = stored(QStringLiteral("luis"))->passwordHash;
    const QDateTime created = stored(QStringLiteral("luis"))->createdAt;

    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> touch;
        const char* loginPassword;
    };
    // The cases run on the same account and build on each other. The two that keep the password
    // come first, because they verify against kPassword, which the third one replaces.
    const Case cases[] = {
        {"placeholder untouched", [](QLineEdit*) {}, kPassword},
        {"field cleared", [](QLineEdit* f) { f->clear(); }, kPassword},
        {"typed over the placeholder",
         [](QLineEdit* f) {
             f->setFocus();
             // Puts the cursor behind the placeholder with nothing selected, so the typing does
             // not simply overwrite a selection. The password saved must still be 135790 alone,
             // with no part of the placeholder in front of it.
             f->end(false);
             QTest::keyClicks(f, QStringLiteral("135790"));
         },
         "135790"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(QStringLiteral("luis"));
        ASSERT_NE(field("userPassword"), nullptr);
        EXPECT_EQ(field("userName")->text(), QStringLiteral("luis"));
        if (std::string(c.name) == "placeholder untouched") {
            // The stored password cannot be shown, as only its hash is kept. The placeholder
            // stands in for it, and saving it untouched means no change.
            EXPECT_EQ(field("userPassword")->text(), QString::fromUtf16(UserModalContent::kPasswordPlaceholder));
        }
        c.touch(field("userPassword"));
        click(inDialog<QPushButton>("userSave"));
        EXPECT_EQ(host->count(), 0);
        const UserModel now = *stored(QStringLiteral("luis"));
        EXPECT_TRUE(PasswordHasher::verify(QString::fromLatin1(c.loginPassword), now.passwordHash));
        // An edit writes the user back but must carry the creation time over unchanged.
        EXPECT_EQ(now.createdAt, created);
    }
    EXPECT_NE(stored(QStringLiteral("luis"))->passwordHash, original);

    // Another role replaces the link; no role chosen leaves it.
    edit(QStringLiteral("luis"));
    // Still the first role after three saves that never touched the combo box.
    EXPECT_EQ(inDialog<QComboBox>("userRole")->currentText(), QStringLiteral("Vendedor"));
    chooseRole(QStringLiteral("Supervisor"));
    click(inDialog<QPushButton>("userSave"));
    // The count shows that no second link was added; the list entry below shows that the one link
    // is the new role.
    EXPECT_EQ(links(id), 1);
    EXPECT_TRUE(listed().contains(QStringLiteral("luis/Supervisor")));
}

TEST_F(UsersScreenTest, TheProtectedAccountKeepsItsNameAndStaysActiveAndStored) {
    loginAsAdmin();
    show(new UsersScreen(usersScreenDeps(context)));
    auto* remove = inRow(QStringLiteral("admin"), "userRowDelete");
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->toolTip(), QStringLiteral("No se puede eliminar"));

    edit(QStringLiteral("admin"));
    ASSERT_NE(field("userName"), nullptr);
    EXPECT_TRUE(field("userName")->isReadOnly());
    EXPECT_FALSE(inDialog<QCheckBox>("userActive")->isEnabled());
    // The name and the active flag are fixed, but the administrator may still change the password
    // here, and the save goes through.
    field("userPassword")->setText(QStringLiteral("112233"));
    click(inDialog<QPushButton>("userSave"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("112233"), stored(QStringLiteral("admin"))->passwordHash));

    // The repository refuses as well.
    UserRepository& users = context.read(userRepositoryProvider);
    // Each copy below changes one field of the stored account, so each exception can be put down
    // to that field. The checks after them read the account again to show that the refused calls
    // left nothing behind.
    UserModel admin = *users.getUserById(1);
    UserModel renamed = admin;
    renamed.username = QStringLiteral("jefe");
    UserModel inactive = admin;
    inactive.isActive = false;
    EXPECT_THROW(users.updateUser(renamed, false), ProtectedAccountError);
    EXPECT_THROW(users.updateUser(inactive, false), ProtectedAccountError);
    EXPECT_THROW(users.deleteUser(1), ProtectedAccountError);
    EXPECT_EQ(users.getUserById(1)->username, QStringLiteral("admin"));
    EXPECT_TRUE(users.getUserById(1)->isActive);

    // Nobody else takes the name, in any letter case.
    const qint64 other = account(QStringLiteral("otra"));
    UserModel taking = *users.getUserById(other);
    taking.username = QStringLiteral("Admin");
    EXPECT_ANY_THROW(users.updateUser(taking, false));
    clearToast();
    add(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    EXPECT_EQ(host->count(), 1);  // the editor stays with its values
    EXPECT_EQ(field("userName")->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(toast->property("kind").toString(), QStringLiteral("error"));
    EXPECT_FALSE(toastText().isEmpty());
    // Compares in lower case, so a second account under another spelling would raise the count to
    // 2.
    EXPECT_EQ(count(QStringLiteral("users"), QStringLiteral("LOWER(username) = 'admin'")), 1);
}

TEST_F(UsersScreenTest, OnlyTheAdministratorOrItsBorrowedSessionOpensTheProtectedAccount) {
    // She holds the edit key, so the gate on the row lets her through. The refusal that follows
    // depends on whose account it is, not on a missing key.
    account(QStringLiteral("editora"), {QStringLiteral("usuarios.editar")});
    login(QStringLiteral("editora"));
    show(new UsersScreen(usersScreenDeps(context)));
    clearToast();
    edit(QStringLiteral("admin"));
    EXPECT_EQ(toastText(), kUsersDenied);
    EXPECT_EQ(host->count(), 0);
    // The name in the row is a second way into the editor and must be closed to her too.
    click(inRow(QStringLiteral("admin"), "userRowName"));
    EXPECT_EQ(host->count(), 0);

    // Her own row opens.
    edit(QStringLiteral("editora"));
    EXPECT_EQ(host->count(), 1);
    host->closeAll();
    settle();

    // The temporary administrator session does.
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    // The session changes while the page stays open, and the same row that refused before now
    // opens. startAdminSession delivers its result through a task, so drive has to run it to the
    // end before the click.
    EXPECT_TRUE(test_support::drive(context.read(authProvider).startAdminSession(), timers));
    edit(QStringLiteral("admin"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(field("userName")->text(), QStringLiteral("admin"));
}

TEST_F(UsersScreenTest, ASupportSessionOpensTheProtectedAccountReadOnly) {
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    // Read after the password is set, so the comparison at the end covers nothing but the save
    // made in the support session.
    const QString hash = stored(QStringLiteral("admin"))->passwordHash;
    ASSERT_TRUE(context.read(authProvider).startSupportSession(std::chrono::minutes(15)));
    show(new UsersScreen(usersScreenDeps(context)));
    edit(QStringLiteral("admin"));
    ASSERT_EQ(host->count(), 1);
    EXPECT_TRUE(field("userName")->isReadOnly());
    EXPECT_FALSE(inDialog<QCheckBox>("userActive")->isEnabled());
    EXPECT_TRUE(field("userPassword")->isReadOnly());
    // Even a password set past the field is not stored.
    field("userPassword")->setText(QStringLiteral("112233"));
    click(inDialog<QPushButton>("userSave"));
    EXPECT_EQ(host->count(), 0);
    const std::optional<UserModel> admin = stored(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->passwordHash, hash);
    EXPECT_TRUE(admin->isActive);

    // Another account stays editable, password included.
    account(QStringLiteral("cajera"));
    edit(QStringLiteral("cajera"));
    ASSERT_EQ(host->count(), 1);
    EXPECT_FALSE(field("userPassword")->isReadOnly());
}

TEST_F(UsersScreenTest, DeletionHappensOnlyOnConfirmationAndARefusalIsReported) {
    loginAsAdmin();
    const qint64 temporal = account(QStringLiteral("temporal"));
    const qint64 cajero = account(QStringLiteral("cajero"));
    // The shift below refers to this closure, so the closure is inserted first. The shift gives
    // cajero a history, which is what makes the deletion impossible; temporal has none and can go.
    const qint64 closure =
        db.fiscalClosures().insert(FiscalClosuresCompanion::insert(clock.now(), QStringLiteral("open")));
    db.connection().execute(
        QStringLiteral(
            "INSERT INTO work_shifts (fiscal_closure_id, user_id, start_time, status) VALUES (%1, %2, %3, 'open')")
            .arg(closure)
            .arg(cajero)
            .arg(clock.now().toSecsSinceEpoch()));
    show(new UsersScreen(usersScreenDeps(context)));

    struct Case {
        const char* name;
        std::function<void()> answer;
    };
    // Both ways of not confirming must do the same: close the question, keep the account and say
    // nothing. The point (5, 5) lies in the corner of the overlay, away from the dialog, so that
    // click lands on the barrier.
    const Case kept[] = {
        {"cancelled", [this] { click(inDialog<QPushButton>("appDialogCancel")); }},
        {"dismissed", [this] { QTest::mouseClick(host->top(), Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(c.name);
        clearToast();
        click(inRow(QStringLiteral("temporal"), "userRowDelete"));
        ASSERT_NE(inDialog<QLabel>("appDialogMessage"), nullptr);
        EXPECT_EQ(inDialog<QLabel>("appDialogMessage")->text(), QStringLiteral("¿Deseas eliminar este usuario?"));
        c.answer();
        settle();
        EXPECT_EQ(host->count(), 0);
        EXPECT_TRUE(context.read(userRepositoryProvider).getUserById(temporal));
        EXPECT_EQ(toastText(), QString());
    }

    // Confirmed this time, yet refused because of the open shift. The toast names the way out, and
    // the account is still stored.
    click(inRow(QStringLiteral("cajero"), "userRowDelete"));
    click(inDialog<QPushButton>("appDialogConfirm"));
    EXPECT_EQ(toastText(), QStringLiteral("No se puede eliminar este usuario porque tiene ventas, turnos o "
                                          "movimientos de caja. Puede desactivarlo."));
    EXPECT_TRUE(context.read(userRepositoryProvider).getUserById(cajero));

    // The account that survived the cancelled and the dismissed question now goes, so the
    // confirmation is what made the difference. It has to vanish from the database and from the
    // page.
    click(inRow(QStringLiteral("temporal"), "userRowDelete"));
    click(inDialog<QPushButton>("appDialogConfirm"));
    EXPECT_EQ(toastText(), QStringLiteral("Usuario eliminado correctamente"));
    EXPECT_FALSE(context.read(userRepositoryProvider).getUserById(temporal));
    EXPECT_EQ(rowOf(QStringLiteral("temporal")), nullptr);
}

TEST_F(UsersScreenTest, ANameTheStoreRefusesIsReportedAndTheEditorKeepsItsValues) {
    loginAsAdmin();
    show(new UsersScreen(usersScreenDeps(context)));
    account(QStringLiteral("rosa"));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"ab", "El nombre de usuario debe tener entre 3 y 50 caracteres."},
        {"ROSA", "Ya existe un usuario con el nombre \"rosa\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToast();
        add(QString::fromLatin1(c.name), QStringLiteral("123456"));
        EXPECT_EQ(toastText(), QString::fromUtf8(c.message));
        EXPECT_FALSE(toastText().contains(QLatin1String("$2")));  // never the stored values
        EXPECT_EQ(host->count(), 1);
        EXPECT_EQ(field("userName")->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(field("userPassword")->text(), QStringLiteral("123456"));
        host->closeAll();
        settle();
    }
}

TEST_F(UsersScreenTest, AnAccountAndItsRoleLinkAreStoredTogether) {
    UserAccountService& accounts = context.read(userAccountServiceProvider);
    // Built by hand and passed to the service, so this test needs neither a login nor a page.
    const ActingUser owner{QStringLiteral("admin"), true, {}};
    UserModel user{0, QStringLiteral("nuevo"), QStringLiteral("123456"), true, clock.now()};
    EXPECT_THROW(accounts.addAccount(owner, user, 9999), UserAccountError);  // a role that is gone
    EXPECT_FALSE(stored(QStringLiteral("nuevo")));

    // The same user again, with a role that exists. Had the failed attempt left its row behind,
    // this name would already be taken.
    const qint64 id = accounts.addAccount(owner, user, roleId(QStringLiteral("Vendedor")));
    UserModel changed = *context.read(userRepositoryProvider).getUserById(id);
    changed.isActive = false;
    EXPECT_THROW(accounts.updateAccount(owner, changed, false, 9999), UserAccountError);
    EXPECT_TRUE(stored(QStringLiteral("nuevo"))->isActive);  // rolled back with the link
    // The link to the first role is still in place, so the failed change of role did not cost the
    // user the role it had.
    EXPECT_EQ(links(id), 1);
}

TEST_F(UsersScreenTest, ViewingTheRolePermissionsIsReadOnlyAndNeedsARole) {
    loginAsAdmin();
    show(new UsersScreen(usersScreenDeps(context)));
    click(window->findChild<QPushButton*>(QStringLiteral("usersAdd")));
    clearToast();
    // No role has been chosen in the new editor, so there is nothing to show: a warning appears
    // and no second dialog opens.
    click(inDialog<QPushButton>("userViewPermissions"));
    EXPECT_EQ(toastText(), QStringLiteral("Asigna un rol antes de ver los permisos."));
    EXPECT_EQ(toast->property("kind").toString(), QStringLiteral("warning"));
    EXPECT_EQ(host->count(), 1);

    chooseRole(QStringLiteral("Vendedor"));
    click(inDialog<QPushButton>("userViewPermissions"));
    // The view opens on top of the editor, which stays open beneath it. From here on inDialog
    // searches the view, until its Done button brings the editor back.
    ASSERT_EQ(host->count(), 2);
    auto* modal = qobject_cast<PermissionModalContent*>(topDialog());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->title(), QStringLiteral("Permisos del usuario: (Vendedor)"));
    EXPECT_NE(inDialog<QLabel>("permissionModalReadOnly"), nullptr);
    // Read-only means that the save button is absent, not merely disabled.
    EXPECT_EQ(inDialog<QPushButton>("permissionModalSave"), nullptr);
    // Counted while the view is open and compared after it closes, so that closing it with Done is
    // shown to write no role grants. The last check adds that no grants were stored for a user
    // either.
    const qint64 grants = count(QStringLiteral("role_permissions"));
    click(inDialog<QPushButton>("permissionModalDone"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(count(QStringLiteral("role_permissions")), grants);
    EXPECT_EQ(count(QStringLiteral("user_permissions")), 0);
}
