/*
 * Shows permissions grouped by module, lets the user switch whole modules or single entries, and
 * hands the result to the assignment service. `buildSections` fills the working selection, the
 * on/off state per module and the list of sections; the toggles change that state first and
 * `showModule` then redraws the widgets from it. `save` writes a copy of the selection, possibly
 * after an unlock, and stores the outcome in `_saved` before closing the layer. `show` holds the
 * same shared slot, so it can return the outcome after the dialog has ended.
 */
#include "presentation/screens/settings/users/permission_modal.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "infrastructure/services/users/assign_permissions_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/users/permission_rows.h"
#include "presentation/screens/settings/users/permission_selection.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSideInset = 100;
constexpr int kTopInset = 60;
// Opacity of the tiles of a module that is switched off: still readable, but visibly inactive.
constexpr double kOffOpacity = 0.4;

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(parent).name(QColor::HexArgb)));
    return line;
}

}  // namespace

PermissionModalContent::PermissionModalContent(const UsersScreenDeps& deps, PermissionModalInput input, QWidget* parent)
    : QFrame(parent), _deps(deps), _input(std::move(input)) {
    // The style sheet below selects by this name, so the background and the rounded corners apply
    // to the modal alone and not to its children.
    setObjectName(QStringLiteral("permissionModal"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#permissionModal { background: %1; border-radius: 16px; }").arg(look::surface(this).name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(title(), this);
    heading->setObjectName(QStringLiteral("permissionModalTitle"));
    QFont titleFont = heading->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    heading->setFont(titleFont);
    header->addWidget(heading);
    if (_input.readOnly) {
        auto* note = new QLabel(QStringLiteral("(solo lectura)"), this);
        note->setObjectName(QStringLiteral("permissionModalReadOnly"));
        setAppTone(note, AppTone::error);
        header->addWidget(note);
    }
    header->addStretch();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("permissionModalClose"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(this)));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    });
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(divider(this));

    // Loading the groups can throw. The modal then still opens, with the message in place of the
    // list, and `_grouped` stays null, which disables the save button and makes `save` return at
    // once.
    try {
        // Keeps the address of the list and makes no copy, so the list must stay alive and
        // unchanged while the modal is open.
        _grouped = &_deps.groupedPermissions.get();
    } catch (const std::exception& error) {
        auto* failure = new QLabel(QStringLiteral("Error: ") + exceptionMessage(error), this);
        failure->setObjectName(QStringLiteral("permissionModalError"));
        failure->setWordWrap(true);
        setAppTone(failure, AppTone::error);
        column->addWidget(failure, 1);
    }
    if (_grouped) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("permissionModalList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        list->setObjectName(QStringLiteral("permissionModalSections"));
        buildSections(*_grouped, list);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
    column->addWidget(divider(this));

    if (_input.readOnly) {
        auto* done = new AppButton(
            QStringLiteral("Cerrar"),
            [this] {
                if (auto* layer = DialogLayer::of(this)) layer->dismiss();
            },
            AppButtonVariant::secondary, AppIcons::icon(QStringLiteral("close"), look::muted(this)), this);
        done->setObjectName(QStringLiteral("permissionModalDone"));
        column->addWidget(done);
    } else {
        // `save` is a coroutine, so the click handler returns while a write may still be waiting;
        // `_saving` stops a second click from starting another one.
        auto* saveButton = new AppButton(
            QStringLiteral("Guardar permisos"), [this] { QCoro::connect(save(), this, [] {}); },
            AppButtonVariant::primary, AppIcons::icon(QStringLiteral("save"), look::onPrimary(this)), this);
        saveButton->setObjectName(QStringLiteral("permissionModalSave"));
        saveButton->setEnabled(_grouped != nullptr);
        column->addWidget(saveButton);
    }
}

// A user with the role name "Caja" gives "Permisos del usuario: (Caja)", and without a role name
// the suffix is dropped. The kind "rol" gives "Permisos del rol"; a role name is ignored there.
QString PermissionModalContent::title() const {
    if (_input.kind == QLatin1String("usuario")) {
        QString text = QStringLiteral("Permisos del usuario");
        if (_input.roleName) text += QStringLiteral(": (") + *_input.roleName + u')';
        return text;
    }
    return QStringLiteral("Permisos del ") + _input.kind;
}

// Runs once, from the constructor. The working selection gets one entry for each listed
// permission, so a key in the initial selection that belongs to no group is left out of it.
void PermissionModalContent::buildSections(const GroupedPermissions& grouped, QWidget* list) {
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(14);
    _sections.reserve(grouped.size());
    for (const PermissionGroup& group : grouped) {
        bool any = false;
        for (const PermissionModel& permission : group.permissions) {
            const QString key = permissionKey(permission);
            bool granted = false;
            // A key missing from the initial selection counts as not granted, and if a key occurs
            // twice the last entry wins.
            for (const auto& [initialKey, flag] : _input.initial)
                if (initialKey == key) granted = flag;
            _permissions.emplace_back(key, granted);
            any = any || granted;
        }
        // A module starts on when at least one of its permissions is granted: flags of false,
        // true, false give on, and a group without permissions gives off.
        _moduleEnabled[group.module] = any;

        Section section;
        section.module = group.module;
        auto* header = new QWidget(list);
        header->setObjectName(QStringLiteral("permissionModuleHeader"));
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        section.check = new QCheckBox(header);
        section.check->setObjectName(QStringLiteral("permissionModule"));
        section.check->setProperty("module", group.module);
        section.check->setChecked(any);
        // Read-only boxes are not disabled, which would grey them out. Ignoring the mouse and
        // refusing focus keeps both clicks and keys away from them.
        if (_input.readOnly) {
            section.check->setAttribute(Qt::WA_TransparentForMouseEvents);
            section.check->setFocusPolicy(Qt::NoFocus);
        }
        const QString module = group.module;
        // `clicked` comes from the user only. The `setChecked` calls in `showModule` do not emit
        // it, so redrawing cannot call back into `toggleModule`.
        connect(section.check, &QCheckBox::clicked, this, [this, module](bool on) { toggleModule(module, on); });
        row->addWidget(section.check);
        auto* name = new QLabel(group.module, header);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        row->addWidget(name);
        row->addStretch();
        section.arrow = new QToolButton(header);
        section.arrow->setObjectName(QStringLiteral("permissionModuleExpand"));
        section.arrow->setAutoRaise(true);
        section.arrow->setArrowType(Qt::DownArrow);
        row->addWidget(section.arrow);
        column->addWidget(header);

        section.body = new QWidget(list);
        section.body->setObjectName(QStringLiteral("permissionModuleBody"));
        auto* bodyLayout = new QVBoxLayout(section.body);
        bodyLayout->setContentsMargins(0, 4, 0, 4);
        section.rows = new PermissionRows(
            group.permissions, group.module, [this](const QString& key, bool on) { togglePermission(key, on); },
            _input.readOnly, section.body);
        bodyLayout->addWidget(section.rows);
        // The effect starts at its final value without an animation; `showModule` later finds it
        // through the body and animates it.
        auto* fade = new QGraphicsOpacityEffect(section.body);
        fade->setOpacity(any ? 1.0 : kOffOpacity);
        section.body->setGraphicsEffect(fade);
        column->addWidget(section.body);
        _sections.push_back(section);
    }
    column->addStretch();
    // The second pass works on the stored entries, since `section` in the first loop was a local
    // copy. The arrow handlers capture the module name and look the section up on each click, so
    // they hold no pointer into the vector.
    for (Section& section : _sections) {
        const QString module = section.module;
        connect(section.arrow, &QToolButton::clicked, this, [this, module] {
            if (Section* s = sectionOf(module)) setExpanded(*s, !s->expanded);
        });
        section.rows->showSelection(_permissions);
        // Modules that are on start open and the others closed. The arrow can still open a module
        // that is off, to read its dimmed tiles.
        setExpanded(section, _moduleEnabled[section.module]);
        section.body->setAttribute(Qt::WA_TransparentForMouseEvents, !_moduleEnabled[section.module]);
    }
}

// The pointer leads into `_sections` and is valid as long as the vector does not grow, which
// happens only in `buildSections`. An unknown module gives null, which callers must test.
PermissionModalContent::Section* PermissionModalContent::sectionOf(const QString& module) {
    for (Section& section : _sections)
        if (section.module == module) return &section;
    return nullptr;
}

// Searches the groups in order, so the first group that lists the key decides. Without loaded
// groups, or for an unknown key, the result is an empty string.
QString PermissionModalContent::moduleOfKey(const QString& key) const {
    if (!_grouped) return {};
    for (const PermissionGroup& group : *_grouped)
        for (const PermissionModel& permission : group.permissions)
            if (permissionKey(permission) == key) return group.module;
    return {};
}

bool PermissionModalContent::moduleEnabled(const QString& module) const {
    const auto it = _moduleEnabled.find(module);
    return it != _moduleEnabled.end() && it->second;
}

bool PermissionModalContent::sectionExpanded(const QString& module) const {
    for (const Section& section : _sections)
        if (section.module == module) return section.expanded;
    return false;
}

// The flag, the visibility and the arrow change together here; `sectionExpanded` reads only the
// flag, so the body should not be shown or hidden elsewhere.
void PermissionModalContent::setExpanded(Section& section, bool expanded) {
    section.expanded = expanded;
    section.body->setVisible(expanded);
    section.arrow->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
}

// Brings a section's widgets in line with the state. Callers must have updated `_moduleEnabled`
// and `_permissions` before, as both are read here.
void PermissionModalContent::showModule(Section& section) {
    const bool on = _moduleEnabled[section.module];
    section.check->setChecked(on);
    section.rows->showSelection(_permissions);
    // Covers the tiles inside the body too, so the mouse cannot reach them while the module is
    // off. A key press still can, and `togglePermission` turns that away.
    section.body->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(section.body->graphicsEffect())) {
        // No start value is set, so the fade begins at the current opacity, and a quick second
        // switch continues from there without a jump. The animation deletes itself when it ends,
        // or goes with the body that is its parent.
        auto* animation = new QPropertyAnimation(fade, "opacity", section.body);
        animation->setDuration(300);
        animation->setEndValue(on ? 1.0 : kOffOpacity);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void PermissionModalContent::toggleModule(const QString& module, bool on) {
    Section* section = sectionOf(module);
    if (_input.readOnly || !section) {
        // The box has already flipped itself by the time its click arrives, so a refused change
        // has to put it back to the stored value.
        if (section) section->check->setChecked(_moduleEnabled[module]);
        return;
    }
    _moduleEnabled[module] = on;
    // Sets every permission of the module alike and does not remember earlier choices: with 2 of 5
    // granted, switching off and on again leaves all 5 granted.
    for (auto& [key, granted] : _permissions)
        if (moduleOfKey(key) == module) granted = on;
    setExpanded(*section, on);
    showModule(*section);
}

void PermissionModalContent::togglePermission(const QString& key, bool on) {
    const QString module = moduleOfKey(key);
    Section* section = sectionOf(module);
    // The tile has already taken back its own tick before asking, so returning here leaves it as
    // it was.
    if (_input.readOnly || !section || !_moduleEnabled[module]) return;
    for (auto& [entry, granted] : _permissions)
        if (entry == key) granted = on;
    if (on) _moduleEnabled[module] = true;
    // Clearing the last permission leaves the module on, so its tiles stay usable; only the
    // module's own box switches it off.
    showModule(*section);
}

// Does nothing when read-only, without loaded groups or while another save is running. Otherwise a
// write that succeeds closes the dialog with a result, and one that fails or is not carried out
// leaves it open with the selection intact.
QCoro::Task<void> PermissionModalContent::save() {
    if (_input.readOnly || !_grouped || _saving) co_return;
    AssignPermissionsService& service = _deps.assignPermissions.get();
    // Kind, holder, ids and selection are copied into the closure, so it does not depend on the
    // modal if it runs late or more than once. The acting user is a parameter because it is
    // supplied at the time of the write. A missing holder id is passed as 0.
    auto write = [&service, kind = _input.kind, holder = _input.holderId.value_or(0), ids = permissionIdsOf(*_grouped),
                  chosen = _permissions](const ActingUser& actor) { service.assign(actor, kind, holder, ids, chosen); };
    // The modal can be destroyed while the coroutine waits. After the wait this guard must be
    // tested before any member is used, even to reset `_saving`.
    QPointer<PermissionModalContent> self(this);
    _saving = true;
    bool written = false;
    QString failure;
    try {
        auto writing = writeOrUnlock(this, _deps.security, write);
        written = co_await std::move(writing);
    } catch (const std::exception& error) {
        // Only the text is kept here; it is shown further down, once the modal is known to exist
        // still.
        failure = exceptionMessage(error);
    }
    if (!self) co_return;
    _saving = false;
    if (!failure.isEmpty()) Toast::showMessage(this, failure, ToastKind::error);
    // Also reached without an error when the write was not carried out; no message is shown then,
    // and the user can try again.
    if (!written) co_return;
    *_saved = _permissions;
    Toast::showMessage(this, QStringLiteral("Permisos guardados correctamente"), ToastKind::success);
    // Closing comes last: the opener reads `_saved` once the layer has ended, so the selection has
    // to be there first.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// In a parent of 1200 by 800 the width is the smaller of 800 and 1200 - 200 = 1000, so 800, and
// the height is 800 - 120 = 680. A parent 900 wide gives 700. Without a parent a fixed size is
// used.
QSize PermissionModalContent::sizeHint() const {
    const QWidget* room = parentWidget();
    if (!room) return {kMaxWidth, 600};
    return {qMin(kMaxWidth, room->width() - 2 * kSideInset), room->height() - 2 * kTopInset};
}

QCoro::Task<std::optional<PermissionSelection>> PermissionModalContent::show(QWidget* context, UsersScreenDeps deps,
                                                                             PermissionModalInput input) {
    // The selection is kept as it is saved, whatever closes the modal after.
    std::shared_ptr<std::optional<PermissionSelection>> saved;
    DialogOptions options;
    // The distance from the window edges is already part of `sizeHint`, so the host must not add
    // its own.
    options.margin = 0;
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context,
        [&deps, &input, &saved] {
            auto* content = new PermissionModalContent(deps, std::move(input));
            saved = content->_saved;
            return content;
        },
        options);
    co_await std::move(shown);
    // Null when the builder never ran, so no modal existed. Otherwise the shared slot is returned,
    // and it is still empty if nothing was saved.
    if (!saved) co_return std::nullopt;
    co_return *saved;
}

#include "moc_permission_modal.cpp"
