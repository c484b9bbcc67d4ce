/*
 * Exercises the roles page, the role editor and the permission editor as a user would, by pressing
 * their controls and then reading toasts, open dialogs and database rows. Most permission tests
 * call openPermissions, which opens the editor without the roles page and keeps its answer in the
 * fixture. Some queries go straight to SQL, so a saved grant is confirmed by what is stored and
 * not by what a widget shows. Sessions matter too: the page's controls lock and unlock with the
 * login while the same screen stays open.
 */
#include "users_screens_fixture.h"

#include "presentation/screens/settings/users/permission_modal.h"
#include "presentation/screens/settings/users/permission_rows.h"
#include "presentation/screens/settings/users/permission_selection.h"
#include "presentation/screens/settings/users/role_card.h"
#include "presentation/screens/settings/users/roles_screen.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace {

const QString kDenied = QStringLiteral("Acceso denegado: No tienes permiso.");

class RolesScreenTest : public UsersScreensTest {
protected:
    QStringList cardNames() {
        QStringList names;
        for (auto* card : window->findChildren<RoleCard*>()) names << card->role().name;
        return names;
    }
    // Returns null when there is no card with that name; callers go on without a check, so the
    // role has to be on the page.
    RoleCard* card(const QString& name) {
        for (auto* c : window->findChildren<RoleCard*>())
            if (c->role().name == name) return c;
        return nullptr;
    }
    // Gives the stored keys, for example "usuarios.crear", in the order of the permission ids, so
    // two readings can be compared as lists.
    QStringList grantsOf(qint64 role) {
        return rows(db.connection(), QStringLiteral("SELECT p.key FROM role_permissions rp JOIN permissions p ON "
                                                    "p.id = rp.permission_id WHERE rp.role_id = %1 ORDER BY p.id")
                                         .arg(role));
    }
    // The permission editor for `role`, as the role editor opens it.
    PermissionModalContent* openPermissions(const QString& role, bool readOnly = false) {
        // The roles page opens for the administrator only.
        if (!context.read(authProvider).state().user) loginAsAdmin();
        window->show();
        const qint64 id = roleId(role);
        PermissionModalInput input{QStringLiteral("rol"), id, roleSelection(usersScreenDeps(context), id), readOnly,
                                   std::nullopt};
        // `answered` and `result` are separate because closing without saving also ends the task:
        // it then sets `answered` and leaves `result` empty. Both hold the last answer, so a test
        // that opens the editor repeatedly has to reset them.
        QCoro::connect(PermissionModalContent::show(window.get(), usersScreenDeps(context), std::move(input)),
                       window.get(), [this](std::optional<PermissionSelection> answer) {
                           answered = true;
                           result = std::move(answer);
                       });
        settle();
        // Null when the dialog on top is something other than the permission editor, which the
        // callers check.
        return qobject_cast<PermissionModalContent*>(topDialog());
    }
    QCheckBox* moduleBox(const QString& module) {
        for (auto* box : topDialog()->findChildren<QCheckBox*>(QStringLiteral("permissionModule")))
            if (box->property("module").toString() == module) return box;
        return nullptr;
    }
    // The key is the label form, "module - name", as in "Ajustes - Crear usuarios", not the key
    // stored in the database.
    PermissionTile* tile(const QString& key) {
        for (auto* t : topDialog()->findChildren<PermissionTile*>())
            if (t->key() == key) return t;
        return nullptr;
    }
    // A press as the box takes it, wherever the list is scrolled.
    void press(QAbstractButton* box) {
        // This ends just the helper when the box is missing; the test itself goes on.
        // QAbstractButton::click does nothing on a disabled button, so a press there changes
        // nothing.
        ASSERT_NE(box, nullptr);
        box->click();
        settle();
    }
    // The separator belongs to the prefix, so a module whose name merely begins with the same
    // letters is not counted.
    int granted(const PermissionModalContent* modal, const QString& modulePrefix) {
        int n = 0;
        for (const auto& [key, on] : modal->selection())
            if (key.startsWith(modulePrefix + QStringLiteral(" - ")) && on) ++n;
        return n;
    }

    bool answered = false;
    std::optional<PermissionSelection> result;
};

}  // namespace

TEST_F(RolesScreenTest, ListsTheSeededRolesByNameAndMarksAMissingDescription) {
    context.read(roleRepositoryProvider).createRole({0, QStringLiteral("Cajero"), QString()});
    // The role was written through the repository, so the notifier is reloaded by hand before the
    // page takes its list.
    context.read(rolesProvider).loadRoles();
    loginAsAdmin();
    show(new RolesScreen(usersScreenDeps(context)));
    EXPECT_EQ(cardNames(), QStringList({"Administrador", "Cajero", "Supervisor", "Vendedor"}));
    EXPECT_EQ(card(QStringLiteral("Cajero"))->findChild<QLabel*>("roleCardDescription")->text(),
              QStringLiteral("Sin descripción"));
    EXPECT_EQ(card(QStringLiteral("Vendedor"))->findChild<QLabel*>("roleCardDescription")->text(),
              QStringLiteral("Acceso limitado a ventas y clientes"));
}

// The page's keys are held only by the administrator; a new login re-evaluates them.
TEST_F(RolesScreenTest, GatedControlsFollowTheSession) {
    // These keys belong to user accounts. They bring jefa close to this page without opening any
    // of its three controls, which makes the denial worth checking.
    account(QStringLiteral("jefa"), {QStringLiteral("usuarios.crear"), QStringLiteral("usuarios.editar")});
    loginAsAdmin();
    show(new RolesScreen(usersScreenDeps(context)));
    struct Case {
        const char* control;
        std::function<void()> expectAllowed;
    };
    // Allowed does not mean the same everywhere: adding and editing open a dialog, while deleting
    // answers with a warning toast and opens nothing.
    const Case cases[] = {
        {"rolesAdd", [this] { EXPECT_EQ(host->count(), 1); }},
        {"roleCardEdit", [this] { EXPECT_EQ(host->count(), 1); }},
        {"roleCardDelete",
         [this] {
             EXPECT_EQ(toastText(), QStringLiteral("Función de eliminar aún no implementada en backend"));
             EXPECT_EQ(toast->property("kind").toString(), QStringLiteral("warning"));
         }},
    };
    // The add button belongs to the page; the other two exist on every card, so they are looked up
    // on the "Vendedor" card.
    auto control = [this](const char* name) -> QPushButton* {
        if (QLatin1String(name) == QLatin1String("rolesAdd"))
            return window->findChild<QPushButton*>(QStringLiteral("rolesAdd"));
        return card(QStringLiteral("Vendedor"))->findChild<QPushButton*>(QLatin1String(name));
    };
    // The screen is built once and the logins change beneath it. Going from administrator to jefa
    // tests locking, and going back tests that the lock is lifted again.
    for (const bool admin : {true, false, true}) {
        if (admin)
            loginAsAdmin();
        else
            login(QStringLiteral("jefa"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.control) + (admin ? " admin" : " jefa"));
            auto* gate = control(c.control)->findChild<PermissionGate*>();
            ASSERT_NE(gate, nullptr);
            EXPECT_EQ(gate->allowed(), admin);
            EXPECT_EQ(control(c.control)->property("permissionLocked").toBool(), !admin);
            // Toasts outlast a click, so the old one is removed; otherwise a message left by the
            // control before could pass for this one's answer.
            clearToast();
            click(control(c.control));
            if (admin) {
                c.expectAllowed();
            } else {
                // A locked control still takes the click and answers it with the refusal, so it is
                // not simply disabled.
                EXPECT_EQ(toastText(), kDenied);
                EXPECT_EQ(host->count(), 0);
            }
            host->closeAll();
            settle();
        }
    }
    login(QStringLiteral("jefa"));
    EXPECT_EQ(control("roleCardDelete")->toolTip(), QStringLiteral("Sin permiso"));
}

TEST_F(RolesScreenTest, TheRoleEditorSavesAndReportsARefusedName) {
    loginAsAdmin();
    show(new RolesScreen(usersScreenDeps(context)));
    click(window->findChild<QPushButton*>(QStringLiteral("rolesAdd")));
    // A new role has nothing to grant yet.
    clearToast();
    click(inDialog<QPushButton>("roleAssignPermissions"));
    EXPECT_EQ(toastText(), QStringLiteral("Primero guarda el rol antes de asignar permisos."));
    // The refused step must leave the editor as the single open dialog, with no permission editor
    // above it.
    EXPECT_EQ(host->count(), 1);

    click(inDialog<QPushButton>("roleSave"));
    EXPECT_EQ(toastText(), QStringLiteral("El nombre del rol es obligatorio."));
    EXPECT_EQ(host->count(), 1);

    // Two characters, one below the minimum of three. The text must survive the refusal so that it
    // can be corrected in place.
    inDialog<QLineEdit>("roleName")->setText(QStringLiteral("ab"));
    click(inDialog<QPushButton>("roleSave"));
    EXPECT_EQ(toastText(), QStringLiteral("El nombre del rol debe tener entre 3 y 50 caracteres."));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(inDialog<QLineEdit>("roleName")->text(), QStringLiteral("ab"));

    // The surrounding spaces are cut off before saving: the card and the queries below find the
    // role as "Cajero".
    inDialog<QLineEdit>("roleName")->setText(QStringLiteral("  Cajero "));
    click(inDialog<QPushButton>("roleSave"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_TRUE(cardNames().contains(QStringLiteral("Cajero")));
    // An empty text and an absent value look alike in this list, which is why the count with IS
    // NOT NULL follows.
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT description FROM roles WHERE name = 'Cajero'")),
              QStringList{QString()});
    EXPECT_EQ(number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM roles WHERE name = 'Cajero' AND "
                                                     "description IS NOT NULL")),
              1);  // an empty text, not absent

    // The X and the barrier write nothing.
    click(card(QStringLiteral("Cajero"))->findChild<QPushButton*>("roleCardEdit"));
    // The new name lives only in the field; closing with the X drops it, and the card keeps the
    // old one.
    inDialog<QLineEdit>("roleName")->setText(QStringLiteral("Cajera"));
    click(inDialog<QToolButton>("editorClose"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_TRUE(cardNames().contains(QStringLiteral("Cajero")));
}

TEST_F(RolesScreenTest, TilesFillColumnsOfAboutTwoHundredPixels) {
    // The width is shared among the columns and 12 is taken off for each tile: 450 has room for
    // two, and 450 / 2 - 12 = 213. Below 200 there is still one column, so 150 gives 138. At 1400
    // the result is six columns and not seven, which makes the tiles a little wider than usual.
    const struct {
        int width;
        int columns;
        double tile;
    } cases[] = {{450, 2, 213}, {150, 1, 138}, {1400, 6, 1400.0 / 6 - 12}, {199, 1, 187}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(PermissionRows::columnsFor(c.width), c.columns);
        EXPECT_DOUBLE_EQ(PermissionRows::tileWidthFor(c.width), c.tile);
    }
}

TEST_F(RolesScreenTest, AModuleSwitchGrantsOrRevokesItsWholeModule) {
    const qint64 seller = roleId(QStringLiteral("Vendedor"));
    // The seeded grants are cleared first, so every module opens in the off state that the next
    // checks expect.
    context.read(rolePermissionRepositoryProvider).assignPermissions(seller, {});
    PermissionModalContent* modal = openPermissions(QStringLiteral("Vendedor"));
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->title(), QStringLiteral("Permisos del rol"));

    // Off, collapsed, and its tiles cannot be toggled.
    EXPECT_FALSE(moduleBox(QStringLiteral("Caja"))->isChecked());
    EXPECT_FALSE(modal->sectionExpanded(QStringLiteral("Caja")));
    // Called directly and not through the tile, this shows that the editor itself ignores a
    // permission whose module is off.
    modal->togglePermission(QStringLiteral("Caja - Abrir caja"), true);
    EXPECT_EQ(granted(modal, QStringLiteral("Caja")), 0);

    press(moduleBox(QStringLiteral("Caja")));
    EXPECT_TRUE(modal->moduleEnabled(QStringLiteral("Caja")));
    EXPECT_TRUE(modal->sectionExpanded(QStringLiteral("Caja")));
    int cashCount = 0;
    // Counts every entry of the module, on or off, so that the next comparison means "all of them"
    // without fixing a number. More than one is required, or a whole module would be no different
    // from a single tile.
    for (const auto& [key, on] : modal->selection())
        if (key.startsWith(QLatin1String("Caja - "))) ++cashCount;
    EXPECT_EQ(granted(modal, QStringLiteral("Caja")), cashCount);
    EXPECT_GT(cashCount, 1);

    press(moduleBox(QStringLiteral("Caja")));
    EXPECT_FALSE(modal->sectionExpanded(QStringLiteral("Caja")));
    EXPECT_EQ(granted(modal, QStringLiteral("Caja")), 0);
}

TEST_F(RolesScreenTest, UncheckingEveryTileLeavesTheModuleOnAndSavesNone) {
    const qint64 seller = roleId(QStringLiteral("Vendedor"));
    // Without seeded grants there would be no tile to uncheck, and the test would pass without
    // testing anything.
    ASSERT_FALSE(grantsOf(seller).isEmpty());
    PermissionModalContent* modal = openPermissions(QStringLiteral("Vendedor"));
    ASSERT_NE(modal, nullptr);
    QStringList modulesOn;
    for (const auto& [key, on] : modal->selection())
        if (on) {
            // The part before the first " - " is the module: "Ajustes - Crear usuarios" gives
            // "Ajustes". The names are collected while the tiles are still on, since the selection
            // no longer shows them afterwards.
            const QString module = key.section(QStringLiteral(" - "), 0, 0);
            if (!modulesOn.contains(module)) modulesOn << module;
            press(tile(key)->checkBox());
        }
    ASSERT_FALSE(modulesOn.isEmpty());
    for (const QString& module : modulesOn) {
        // The module switch is a state of its own and is not worked out from the tiles, so it
        // stays on when the last one goes off. What is saved are the tiles, hence no grants.
        EXPECT_TRUE(modal->moduleEnabled(module)) << module.toStdString();
        EXPECT_TRUE(moduleBox(module)->isChecked());
    }
    clearToast();
    click(inDialog<QPushButton>("permissionModalSave"));
    EXPECT_TRUE(answered);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(toastText(), QStringLiteral("Permisos guardados correctamente"));
    EXPECT_EQ(grantsOf(seller), QStringList());
}

TEST_F(RolesScreenTest, SavedTilesAreTheRoleGrantsAfterwards) {
    const qint64 seller = roleId(QStringLiteral("Vendedor"));
    context.read(rolePermissionRepositoryProvider).assignPermissions(seller, {});
    ASSERT_NE(openPermissions(QStringLiteral("Vendedor")), nullptr);
    press(moduleBox(QStringLiteral("Ajustes")));
    // Switching the module on granted all its tiles, so this press takes one away again.
    press(tile(QStringLiteral("Ajustes - Eliminar usuarios"))->checkBox());
    EXPECT_FALSE(tile(QStringLiteral("Ajustes - Eliminar usuarios"))->granted());
    click(inDialog<QPushButton>("permissionModalSave"));
    ASSERT_TRUE(result.has_value());
    // The answer is a list of pairs searched by label, while the database check below uses the
    // stored keys; together they show that the labels were translated correctly.
    const auto entry = std::find_if(result->begin(), result->end(),
                                    [](const auto& e) { return e.first == QLatin1String("Ajustes - Crear usuarios"); });
    ASSERT_NE(entry, result->end());
    EXPECT_TRUE(entry->second);
    const QStringList keys = grantsOf(seller);
    EXPECT_TRUE(keys.contains(QStringLiteral("usuarios.crear")));
    EXPECT_FALSE(keys.contains(QStringLiteral("usuarios.eliminar")));
}

TEST_F(RolesScreenTest, ClosingWithoutSavingWritesNothing) {
    // The grants at the start are the measure for all three ways of closing, so a write by an
    // earlier case would also show up in the later ones.
    const qint64 seller = roleId(QStringLiteral("Vendedor"));
    const QStringList before = grantsOf(seller);
    struct Case {
        const char* name;
        bool readOnly;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"X", false, [this] { click(inDialog<QToolButton>("permissionModalClose")); }},
        {"tap outside", false, [this] { QTest::mouseClick(host->top(), Qt::LeftButton, {}, QPoint(20, 20)); }},
        {"Cerrar, read-only", true, [this] { click(inDialog<QPushButton>("permissionModalDone")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because the answer of the case before would otherwise satisfy the
        // checks without this dialog having closed.
        answered = false;
        result.reset();
        PermissionModalContent* modal = openPermissions(QStringLiteral("Vendedor"), c.readOnly);
        ASSERT_NE(modal, nullptr);
        // Read-only nothing reacts; otherwise an unsaved change.
        const PermissionSelection shown = modal->selection();
        // Both routes are tried, the box on screen and the call on the editor. In the read-only
        // editor neither may alter the selection; in the other cases they leave a change that
        // closing has to throw away.
        press(moduleBox(QStringLiteral("Planilla")));
        modal->toggleModule(QStringLiteral("Ventas"), false);
        if (c.readOnly) {
            EXPECT_EQ(modal->selection(), shown);
        }
        c.close();
        settle();
        // Closing does answer the caller, but with an empty optional, and this is how it is told
        // apart from a save.
        EXPECT_TRUE(answered);
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(host->count(), 0);
        EXPECT_EQ(grantsOf(seller), before);
    }
}

TEST_F(RolesScreenTest, TheRoleEditorConfirmsSavedPermissions) {
    loginAsAdmin();
    show(new RolesScreen(usersScreenDeps(context)));
    click(card(QStringLiteral("Supervisor"))->findChild<QPushButton*>("roleCardEdit"));
    EXPECT_EQ(inDialog<QLineEdit>("roleName")->text(), QStringLiteral("Supervisor"));
    click(inDialog<QPushButton>("roleAssignPermissions"));
    // The permission editor lies above the role editor, which waits beneath it and is on top again
    // once it closes.
    ASSERT_EQ(host->count(), 2);
    clearToast();
    click(inDialog<QToolButton>("permissionModalClose"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(toastText(), QString());  // closed: no confirmation

    // Nothing is changed before this save, so an unchanged selection is confirmed too. The toast
    // left at the end is the role editor's own, not the "Permisos guardados correctamente" that
    // the permission editor shows when it is opened alone.
    click(inDialog<QPushButton>("roleAssignPermissions"));
    click(inDialog<QPushButton>("permissionModalSave"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(toastText(), QStringLiteral("Permisos del rol actualizados correctamente"));
}
