/*
 * Drives the user and permission screens as a supervisor who lacks one key, and checks when the
 * administrator's password is asked for and what a refusal leaves behind. The fixture prepares
 * accounts and grants through the repositories, logs carlos in and collects log messages; the
 * tests then click through the dialogs and compare the stored data and the collected log. The log
 * matters as much as the data: a cancelled or wrong password must add no entry, and an unlocked
 * action must name both carlos and the administrator's password. Grants have to be in place before
 * the login, because the session takes its permissions from it.
 */
#include "users_screens_fixture.h"

#include "core/log_sink.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"
#include "presentation/screens/settings/users/permission_modal.h"
#include "presentation/screens/settings/users/permission_selection.h"
#include "presentation/screens/settings/users/users_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The owner took "Ver cierres anteriores" off "Supervisor"; carlos is a
// supervisor, ana a seller, jefa holds "Administrador".
class AccessGatesTest : public UsersScreensTest {
protected:
    void SetUp() override {
        // The target captures this fixture, so the previous one is kept and put back in TearDown;
        // otherwise later log messages would call into a destroyed object.
        _previous = LogSink::setTarget([this](const LogEntry& entry) { logged << entry.message; });
        // Gives the administrator a password the tests know, the one unlockWith later types.
        context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
        // assignPermissions replaces the whole set of a role. Taking one key away therefore means
        // collecting all the others and storing them again.
        std::vector<qint64> kept;
        const qint64 supervisor = roleId(QStringLiteral("Supervisor"));
        for (const RolePermissionModel& grant :
             context.read(rolePermissionRepositoryProvider).getPermissionsByRole(supervisor))
            if (grant.permissionId != permissionId(QStringLiteral("caja.ver_cierres")))
                kept.push_back(grant.permissionId);
        context.read(rolePermissionRepositoryProvider).assignPermissions(supervisor, kept);
        carlos = withRole(QStringLiteral("carlos"), QStringLiteral("Supervisor"));
        ana = withRole(QStringLiteral("ana"), QStringLiteral("Vendedor"));
        jefa = withRole(QStringLiteral("jefa"), QStringLiteral("Administrador"));
        login(QStringLiteral("carlos"));
        // Messages from the preparation and the login are dropped, so the tests can compare the
        // log as a whole.
        logged.clear();
    }
    // The log is still captured while the base takes the screens down, and is handed back last.
    void TearDown() override {
        UsersScreensTest::TearDown();
        LogSink::setTarget(_previous);
    }

    // The role is stored straight through the repository, without passing the gate that the
    // screens put before such a change.
    qint64 withRole(const QString& name, const QString& role) {
        const qint64 id = account(name);
        UserRoleDao dao(db);
        UserRoleRepository(dao).assignRole(id, roleId(role));
        return id;
    }
    // Reads the stored link and not what the editor shows, so a choice that was merely made on
    // screen does not count.
    std::optional<qint64> roleOf(qint64 user) {
        UserRoleDao dao(db);
        return UserRoleRepository(dao).getRoleIdByUser(user);
    }
    bool askingForAdmin() { return inDialog<QLineEdit>("adminUnlockPassword") != nullptr; }
    // A missing label gives an empty text, so the caller's comparison fails instead of a null
    // pointer being followed.
    QString adminMessage() {
        auto* label = inDialog<QLabel>("adminUnlockMessage");
        return label ? label->text() : QString();
    }
    // Types `password` into the administrator's dialog on top and confirms;
    // true when the dialog went.
    bool unlockWith(const QString& password) {
        // The dialog is remembered by address before the click. Afterwards a different top dialog,
        // or none, means that the password was accepted.
        QWidget* dialog = topDialog();
        inDialog<QLineEdit>("adminUnlockPassword")->setText(password);
        click(inDialog<QPushButton>("adminUnlockConfirm"));
        // The answer arrives over the manual timers, so time is moved until one of the two
        // outcomes shows: the dialog has gone, or its error is visible. Waiting for the first
        // alone would not end properly on a wrong password.
        test_support::advanceUntil(timers, [&] {
            auto* error = inDialog<QLabel>("adminUnlockError");
            return topDialog() != dialog || (error && error->isVisible());
        });
        settle();
        return topDialog() != dialog;
    }
    void cancelAdmin() { click(inDialog<QPushButton>("adminUnlockCancel")); }

    qint64 carlos = 0, ana = 0, jefa = 0;
    QStringList logged;

private:
    LogTarget _previous;
};

}  // namespace

// The user editor, for himself and for a seller: refused with what he lacks
// and the administrator's password; cancelled or wrong, nothing is stored
// and the editor keeps the choice; right, it is stored in his name.
TEST_F(AccessGatesTest, ASupervisorChoosingAStrongerRoleNeedsTheAdministrator) {
    show(new UsersScreen(usersScreenDeps(context)));
    // The role beside each name is the one already stored; it is what must still be there after
    // both refusals.
    for (const auto& [name, id, role] : {std::tuple{QStringLiteral("carlos"), carlos, QStringLiteral("Supervisor")},
                                         std::tuple{QStringLiteral("ana"), ana, QStringLiteral("Vendedor")}}) {
        SCOPED_TRACE(name.toStdString());
        click(inRow(name, "userRowEdit"));
        chooseRole(QStringLiteral("Administrador"));
        click(inDialog<QPushButton>("userSave"));
        ASSERT_TRUE(askingForAdmin());
        // Just the start of the message is compared, up to the key he lacks, since more text may
        // follow it.
        EXPECT_TRUE(adminMessage().startsWith(
            QStringLiteral("El rol «Administrador» da permisos que usted no tiene: Ver cierres anteriores.")))
            << adminMessage().toStdString();
        cancelAdmin();
        EXPECT_EQ(host->count(), 1);  // the editor, still with the choice
        EXPECT_EQ(inDialog<QComboBox>("userRole")->currentText(), QStringLiteral("Administrador"));
        EXPECT_EQ(roleOf(id), roleId(role));

        // Saving again from the same editor must ask again: the cancelled request left no
        // permission behind. After the wrong password the dialog remains, which is why it still
        // has to be cancelled.
        click(inDialog<QPushButton>("userSave"));
        EXPECT_FALSE(unlockWith(QStringLiteral("000000")));
        cancelAdmin();
        EXPECT_EQ(roleOf(id), roleId(role));
        EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
        host->closeAll();
        settle();
    }

    // The refusals above stored nothing, so ana still starts as "Vendedor", and that is the old
    // role the log entry must show.
    click(inRow(QStringLiteral("ana"), "userRowEdit"));
    chooseRole(QStringLiteral("Administrador"));
    click(inDialog<QPushButton>("userSave"));
    ASSERT_TRUE(unlockWith(QString::fromLatin1(kPassword)));
    // One accepted password finishes everything: both the request and the editor under it are
    // closed.
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(roleOf(ana), roleId(QStringLiteral("Administrador")));
    EXPECT_EQ(logged,
              QStringList{QStringLiteral(
                  "👥 [Accesos] carlos (con clave de admin) cambió el rol de ana: «Vendedor» → «Administrador».")});
}

// A new account with the stronger role, and deleting an account that holds
// more than he does: the same gate.
TEST_F(AccessGatesTest, ANewAccountOrADeletionBeyondHisKeysNeedsTheAdministrator) {
    show(new UsersScreen(usersScreenDeps(context)));
    click(window->findChild<QPushButton*>(QStringLiteral("usersAdd")));
    inDialog<QLineEdit>("userName")->setText(QStringLiteral("nuevo"));
    inDialog<QLineEdit>("userPassword")->setText(QStringLiteral("123456"));
    chooseRole(QStringLiteral("Administrador"));
    click(inDialog<QPushButton>("userSave"));
    ASSERT_TRUE(askingForAdmin());
    cancelAdmin();
    // Nothing was created, but the editor kept the name and the password. The next save needs
    // nothing more than a weaker role, and it passes without a request.
    EXPECT_FALSE(context.read(userRepositoryProvider).getUserByUsername(QStringLiteral("nuevo")));
    chooseRole(QStringLiteral("Supervisor"));  // what he holds himself
    click(inDialog<QPushButton>("userSave"));
    EXPECT_FALSE(askingForAdmin());
    EXPECT_TRUE(context.read(userRepositoryProvider).getUserByUsername(QStringLiteral("nuevo")));

    click(inRow(QStringLiteral("jefa"), "userRowDelete"));
    // Deleting has two steps: the ordinary confirmation comes first, and the administrator is
    // asked for after it.
    click(inDialog<QPushButton>("appDialogConfirm"));
    ASSERT_TRUE(askingForAdmin());
    EXPECT_TRUE(adminMessage().startsWith(
        QStringLiteral("Este usuario tiene permisos que usted no tiene: Ver cierres anteriores.")));
    cancelAdmin();
    EXPECT_TRUE(context.read(userRepositoryProvider).getUserById(jefa));
    click(inRow(QStringLiteral("jefa"), "userRowDelete"));
    click(inDialog<QPushButton>("appDialogConfirm"));
    ASSERT_TRUE(unlockWith(QString::fromLatin1(kPassword)));
    EXPECT_FALSE(context.read(userRepositoryProvider).getUserById(jefa));
    // Two entries for four attempts: the cancelled ones are absent, and the account he could
    // create by himself does not mention the administrator's password.
    EXPECT_EQ(logged,
              (QStringList{QStringLiteral("👥 [Accesos] carlos creó el usuario nuevo con el rol «Supervisor»."),
                           QStringLiteral("👥 [Accesos] carlos (con clave de admin) eliminó el usuario jefa.")}));
}

// The permission editor of a role: giving his own role back the key he lacks.
TEST_F(AccessGatesTest, ThePermissionEditorCannotGiveAKeyHeLacks) {
    // A plain widget is enough here, because the permission editor is opened directly over the
    // window and needs no screen behind it.
    show(new QWidget);
    const UsersScreenDeps deps = usersScreenDeps(context);
    const qint64 supervisor = roleId(QStringLiteral("Supervisor"));
    PermissionSelection selection = roleSelection(deps, supervisor);
    // With everything switched on, the selection holds the one key that was taken from the role
    // and that carlos lacks as well.
    for (auto& [key, on] : selection) on = true;
    // Queries the repository on each call, so it can be compared with the copy taken before the
    // editor opened.
    const auto grants = [&] { return context.read(rolePermissionRepositoryProvider).getPermissionsByRole(supervisor); };
    const auto before = grants();
    std::optional<PermissionSelection> saved;
    auto opened = PermissionModalContent::show(window.get(), deps,
                                               {QStringLiteral("rol"), supervisor, selection, false, std::nullopt});
    // `saved` is filled when the editor's task ends. A cancelled password does not end it, and the
    // editor remains open for a second try.
    QCoro::connect(std::move(opened), window.get(), [&](std::optional<PermissionSelection> result) { saved = result; });
    settle();
    click(inDialog<QPushButton>("permissionModalSave"));
    ASSERT_TRUE(askingForAdmin());
    cancelAdmin();
    EXPECT_EQ(grants(), before);
    EXPECT_NE(inDialog<QPushButton>("permissionModalSave"), nullptr);  // still open
    click(inDialog<QPushButton>("permissionModalSave"));
    ASSERT_TRUE(unlockWith(QString::fromLatin1(kPassword)));
    settle();
    EXPECT_TRUE(saved.has_value());
    // The role lacked exactly one of the keys, so switching all of them on adds one grant, and the
    // log names that one alone.
    EXPECT_EQ(grants().size(), before.size() + 1);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first(), QStringLiteral("👥 [Accesos] carlos (con clave de admin) cambió los permisos del rol "
                                             "«Supervisor»: +Ver cierres anteriores."));
}
