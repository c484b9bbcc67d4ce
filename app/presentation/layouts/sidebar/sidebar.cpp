/*
 * Builds the navigation column and runs what its clicks start: opening a page, changing user and
 * leaving the program. One index ties it together: tile i, page i of navigationPages() and
 * _selected value i mean the same entry. Session changes, router moves and taps update the state,
 * and refresh() redraws the tiles and the user from it. The click handlers are coroutines that
 * wait on dialogs, so they hold a QPointer to the sidebar and check it before using the sidebar
 * again. The arrow buttons only call _toggle; setExpanded() applies the outcome.
 */
#include "presentation/layouts/sidebar/sidebar.h"

#include "config/navigation/navigation_pages.h"
#include "config/router/app_router.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/app_root.h"
#include "presentation/layouts/sidebar/exit_collaborators.h"
#include "presentation/layouts/sidebar/sidebar_tile.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/screens/widgets/security/request_admin_session.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/hidden_log_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The entries' icons, in the order of the page table.
const char* const kEntryIcons[] = {"home",    "inventory_2", "people",    "account_balance_wallet",
                                   "badge",   "payments",    "bar_chart", "bakery_dining",
                                   "settings"};

// The round header logo: the white mark over a diagonal primary gradient.
QPixmap headerLogo(const QColor& primary, qreal dpr) {
    const int side = 36;
    // The pixmap is sized in device pixels and painted in logical ones: at a ratio of 2 it holds
    // 72 by 72 pixels, while the drawing below still works in 36 by 36.
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    // The clip also applies to the mark drawn later, so the corners of its square image stay
    // outside the circle.
    p.setClipPath(circle);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, primary);
    gradient.setColorAt(1, look::withOpacity(primary, 0.65));
    p.fillPath(circle, gradient);
    const QPixmap mark(QStringLiteral(":/assets/images/tolvanowhite.png"));
    // If the image cannot be loaded, the logo is the plain gradient circle.
    if (!mark.isNull()) p.drawPixmap(QRectF(0, 0, side, side), mark, QRectF(mark.rect()));
    return pm;
}

// A footer tile that reacts to a click on any of its parts.
class ClickFrame : public QFrame {
public:
    ClickFrame(std::function<void()> onClick, QWidget* parent) : QFrame(parent), _onClick(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that is dragged off the tile and released outside does nothing. The labels on
        // the tile let mouse events through, and the position arrives in this frame's coordinates.
        if (rect().contains(event->position().toPoint())) _onClick();
    }

private:
    std::function<void()> _onClick;
};

}  // namespace

// refresh() draws the lock from this answer and tapEntry() picks its path by it, so both agree for
// the same state. The index must lie inside the page table.
bool Sidebar::isOpen(int index, const AuthState& state) {
    const NavigationPage& page = navigationPages().at(index);
    if (page.permissionKeys.isEmpty()) return true;
    return std::any_of(page.permissionKeys.begin(), page.permissionKeys.end(),
                       [&](const QString& key) { return state.can(key); });
}

// Colours are read from the theme once, while the widgets are built. Another theme therefore needs
// a new sidebar.
Sidebar::Sidebar(MainLayoutDeps deps, std::function<void()> toggle, QWidget* parent)
    : QFrame(parent), _deps(std::move(deps)), _toggle(std::move(toggle)) {
    setObjectName(QStringLiteral("Sidebar"));
    setAttribute(Qt::WA_StyledBackground);
    // The border colour is written with HexArgb because the plain name() would drop its
    // transparency. The #Sidebar selector keeps the border and the rounding off the child widgets.
    setStyleSheet(QStringLiteral("#Sidebar { background: %1; border-right: 1px solid %2; border-top-right-radius: 16px;"
                                 " border-bottom-right-radius: 16px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("sidebarHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 10, 4, 10);
    auto* logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("sidebarLogo"));
    logo->setFixedSize(36, 36);
    logo->setPixmap(headerLogo(look::primary(this), devicePixelRatioF()));
    headerRow->addWidget(logo);
    auto* title = new QLabel(QStringLiteral("Tolvano POS"), header);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; letter-spacing: 0.3px;"));
    _title = title;
    headerRow->addSpacing(10);
    // The stretch lets the title take the free width and pushes the collapse button to the right
    // edge.
    headerRow->addWidget(title, 1);
    _collapse = new QToolButton(header);
    _collapse->setObjectName(QStringLiteral("sidebarCollapse"));
    _collapse->setIcon(AppIcons::icon(QStringLiteral("keyboard_double_arrow_left"), look::muted(this)));
    _collapse->setIconSize(QSize(20, 20));
    _collapse->setToolTip(QStringLiteral("Contraer menú"));
    _collapse->setFixedSize(36, 36);
    _collapse->setAutoRaise(true);
    // The button does not change the sidebar itself. Whoever passed _toggle decides and calls
    // setExpanded().
    connect(_collapse, &QToolButton::clicked, this, [this] { _toggle(); });
    headerRow->addWidget(_collapse);
    new HiddenLogViewer(header, _deps.clock.get(), _deps.security);
    column->addWidget(header);

    // The counterpart of the collapse button, on its own row because the narrow column has no room
    // beside the logo. setExpanded() shows exactly one of the two.
    _expand = new QToolButton(this);
    _expand->setObjectName(QStringLiteral("sidebarExpand"));
    _expand->setIcon(AppIcons::icon(QStringLiteral("keyboard_double_arrow_right"), look::muted(this)));
    _expand->setIconSize(QSize(20, 20));
    _expand->setToolTip(QStringLiteral("Expandir menú"));
    _expand->setFixedSize(40, 40);
    _expand->setAutoRaise(true);
    connect(_expand, &QToolButton::clicked, this, [this] { _toggle(); });
    column->addWidget(_expand, 0, Qt::AlignHCenter);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(20, 2, 20, 2);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);

    auto* list = new QWidget(this);
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 4, 0, 4);
    entries->setSpacing(0);
    // Tiles are added in page order and never reordered, since tapEntry(), refresh() and _selected
    // use the position as the page index.
    for (int i = 0; i < navigationPages().size(); ++i) {
        // The modulo keeps the lookup inside the icon array: with nine icons, a tenth page at
        // index 9 would get the first icon again.
        auto* tile = new SidebarTile(QString::fromLatin1(kEntryIcons[i % std::size(kEntryIcons)]),
                                     navigationPages()[i].label, list);
        tile->setObjectName(QStringLiteral("sidebarEntry%1").arg(i));
        // The returned task is dropped on purpose of the signal's form: a QCoro coroutine starts
        // at once and goes on without its task object.
        connect(tile, &SidebarTile::clicked, this, [this, i] { tapEntry(i); });
        entries->addWidget(tile);
        _tiles << tile;
    }
    // Spare height collects under the last tile, so the tiles stay together at the top.
    entries->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes all the leftover height, which holds the footer at the bottom. With too
    // little height the entries scroll and the footer stays in view.
    column->addWidget(scroll, 1);

    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("sidebarFooter"));
    footer->setStyleSheet(
        QStringLiteral("#sidebarFooter { border-top: 1px solid %1; }").arg(look::border(this).name(QColor::HexArgb)));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(12, 10, 12, 0);
    footerColumn->setSpacing(8);
    const QColor primary = look::primary(this);
    auto* change = new ClickFrame([this] { changeUser(); }, footer);
    change->setObjectName(QStringLiteral("sidebarChangeUser"));
    // The theme's primary colour is laid on faintly, at 0.16 in a dark theme and 0.08 in a light
    // one. HexArgb carries that transparency into the style sheet.
    change->setStyleSheet(
        QStringLiteral("#sidebarChangeUser { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(look::withOpacity(primary, look::isDark(this) ? 0.16 : 0.08).name(QColor::HexArgb),
                 look::withOpacity(primary, 0.25).name(QColor::HexArgb)));
    auto* changeRow = new QHBoxLayout(change);
    changeRow->setContentsMargins(10, 12, 10, 12);
    _avatar = new QLabel(change);
    _avatar->setFixedSize(36, 36);
    _avatar->setAlignment(Qt::AlignCenter);
    // The radius of 18 is half the label's side of 36, which makes the square a circle.
    _avatar->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: 18px; font-size: 16px; font-weight: 700;")
            .arg(primary.name(), look::onPrimary(this).name()));
    changeRow->addWidget(_avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    _userName = new QLabel(change);
    _userName->setObjectName(QStringLiteral("sidebarUserName"));
    _userName->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    _userCaption = new QLabel(QStringLiteral("Cambiar usuario"), change);
    _userCaption->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(look::muted(this).name()));
    names->addWidget(_userName);
    names->addWidget(_userCaption);
    changeRow->addSpacing(12);
    changeRow->addLayout(names, 1);
    _switchIcon = new QLabel(change);
    _switchIcon->setPixmap(AppIcons::pixmap(QStringLiteral("switch_account"),
                                            look::withOpacity(look::onSurface(this), 0.8), 22, devicePixelRatioF()));
    changeRow->addWidget(_switchIcon);
    _changeUserTile = change;
    footerColumn->addWidget(change);

    auto* exit = new ClickFrame([this] { exitProgram(); }, footer);
    exit->setObjectName(QStringLiteral("sidebarExit"));
    // The border is translucent black: alpha 77 of 255 is about 30 percent for a dark theme, and
    // 26 about 10 percent for a light one.
    exit->setStyleSheet(
        QStringLiteral("#sidebarExit { background: %1; border: 1px solid %2; border-radius: 12px; }"
                       " #sidebarExit QLabel { color: white; font-size: 15px; font-weight: 700; }")
            .arg(look::error(this).name(), QColor(0, 0, 0, look::isDark(this) ? 77 : 26).name(QColor::HexArgb)));
    auto* exitRow = new QHBoxLayout(exit);
    exitRow->setContentsMargins(12, 12, 12, 12);
    auto* exitIcon = new QLabel(exit);
    exitIcon->setObjectName(QStringLiteral("sidebarExitIcon"));
    exitIcon->setPixmap(AppIcons::pixmap(QStringLiteral("exit_to_app"), look::onError(this), 24, devicePixelRatioF()));
    exitRow->addWidget(exitIcon);
    _exitLabel = new QLabel(QStringLiteral("Salir del programa"), exit);
    exitRow->addSpacing(12);
    exitRow->addWidget(_exitLabel, 1);
    footerColumn->addWidget(exit);
    column->addWidget(footer);

    AuthNotifier& auth = _deps.auth.get();
    // The signal carries no earlier state, so a copy is kept to compare with. It needs a first
    // value before the connection is made.
    _previous = auth.state();
    connect(&auth, &NotifierBase::changed, this, [this, &auth] {
        // An administrator session that had an end time and now has none is over, so the mark
        // returns to the first entry. This must be tested before _previous is overwritten.
        if (_previous.adminSessionUntil && !auth.state().adminSessionUntil) _selected = 0;
        _previous = auth.state();
        refresh();
    });
    // Comes last because it touches the labels, buttons and tiles created above, and its refresh()
    // fills in the user for the first time.
    setExpanded(true);
}

// Only labels and buttons are shown or hidden here; the tiles learn of the new width through
// refresh(), which hands them _expanded.
void Sidebar::setExpanded(bool expanded) {
    _expanded = expanded;
    if (expanded) {
        // The width is 22 percent of the parent, held between 240 and 290: a parent of 1000 gives
        // 220 and so 240, 1210 gives 266, and 1400 gives 308 and so 290. It is measured only on
        // this call, so a later resize of the parent needs another one.
        const int width = parentWidget() ? std::clamp(int(parentWidget()->width() * 0.22), 240, 290) : 260;
        setFixedWidth(width);
    } else {
        setFixedWidth(90);
    }
    _title->setVisible(expanded);
    _collapse->setVisible(expanded);
    _expand->setVisible(!expanded);
    _userName->setVisible(expanded);
    _userCaption->setVisible(expanded);
    _switchIcon->setVisible(expanded);
    _exitLabel->setVisible(expanded);
    refresh();
}

// The window builds its pages again (another theme) and pages link to one
// another: the mark follows the router rather than the last tap.
void Sidebar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // A widget can be shown many times, and a second connection would mark each location twice. If
    // no root is found the flag stays false, and the next show tries again.
    if (_followsRouter) return;
    AppRoot* root = AppRoot::of(this);
    if (root == nullptr) return;
    _followsRouter = true;
    AppRouter& router = root->router();
    connect(&router, &AppRouter::locationChanged, this,
            [this, &router] { markLocation(router.current().location.path); });
    // The signal reports only later moves, so the location already shown is marked here.
    markLocation(router.current().location.path);
}

void Sidebar::markLocation(const QString& path) {
    const NavigationPage* page = navigationPageFor(path);
    if (page == nullptr) return;
    const QList<NavigationPage>& pages = navigationPages();
    // The difference of the two pointers is the page's index, which holds only while the found
    // page lies in the storage of this same list. The third page gives 2.
    _selected = int(page - pages.constData());
    refresh();
}

void Sidebar::refresh() {
    const AuthState& state = _deps.auth->state();
    for (int i = 0; i < _tiles.size(); ++i) {
        const bool open = isOpen(i, state);
        // A locked entry is never drawn as selected, even when _selected still points at it after
        // its permission is gone.
        _tiles[i]->setLook(_expanded, open && i == _selected, !open);
        // The tile's size hint depends on the expansion, so the layout has to be told to ask for
        // it again.
        _tiles[i]->updateGeometry();
    }
    const QString name = state.user ? state.user->username : QStringLiteral("Invitado");
    _userName->setText(name);
    // The avatar shows the first letter in upper case: "ana" gives "A", and no user gives the "I"
    // of "Invitado". A user with an empty name gets a question mark.
    _avatar->setText(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
}

// A locked entry first asks for an administrator session; an open one asks the unsaved-changes
// check, if a page has set one. Refusal on either path leaves the mark and the page as they were.
QCoro::Task<void> Sidebar::tapEntry(int index) {
    QPointer<Sidebar> self(this);
    const NavigationPage& page = navigationPages().at(index);
    if (!isOpen(index, _deps.auth->state())) {
        // The unsaved-changes guard is not asked on this path.
        const bool opened = co_await requestAdminSession(this, _deps.security, page.label);
        // The sidebar may have been destroyed during the wait, so the pointer is tested before any
        // member is used.
        if (!self || !opened) co_return;
    } else if (const std::optional<UnsavedChangesCheck> check = _deps.unsavedChanges->state()) {
        // A copy: the page may take its check out while we wait.
        const bool allowed = co_await (*check)();
        if (!self || !allowed) co_return;
    }
    _selected = index;
    refresh();
    if (AppRoot* root = AppRoot::of(this)) root->router().go(page.route);
}

QCoro::Task<void> Sidebar::changeUser() {
    QPointer<Sidebar> self(this);
    AppConfirmOptions options;
    options.icon = AppIcons::icon(QStringLiteral("switch_account"), look::primary(this));
    const auto answer =
        co_await AppDialog::confirm(this, QStringLiteral("Cambiar de usuario"),
                                    QStringLiteral("¿Realmente desea cerrar la sesión actual y cambiar de usuario?"),
                                    QStringLiteral("Cambiar"), std::move(options));
    // Only an explicit yes goes on; a dialog closed without an answer counts as no.
    if (!self || answer != true) co_return;
    _deps.auth->logout();
    AppRoot* root = AppRoot::of(this);
    if (!self || !root) co_return;
    // The path decides how the login is reached. If /inicio is already shown, the login dialog is
    // opened directly; from elsewhere the router goes to /inicio.
    const QString path = root->router().current().location.path;
    _selected = 0;
    refresh();
    if (path == QLatin1String("/inicio"))
        co_await _deps.showLoginDialog(root);
    else
        root->router().go(QStringLiteral("/inicio"));
}

// Runs the steps strictly in turn: confirmation, the backup if due, pending cloud work, then the
// end of the process. Each is awaited because the event loop they need stops with the last one.
QCoro::Task<void> Sidebar::exitProgram() {
    QPointer<Sidebar> self(this);
    AppConfirmOptions options;
    options.icon = AppIcons::icon(QStringLiteral("exit_to_app"), look::error(this));
    options.iconColor = look::error(this);
    const auto answer = co_await AppDialog::confirm(this, QStringLiteral("Salir del programa"),
                                                    QStringLiteral("¿Desea cerrar completamente la aplicación?"),
                                                    QStringLiteral("Salir"), std::move(options));
    if (!self || answer != true) co_return;
    // Copies: the sidebar may be gone once the backup has run.
    const ProviderHandle<CloudSyncService> cloudSync = _deps.cloudSync;
    const ProviderHandle<std::function<void(int)>> processExit = _deps.processExit;
    ExitCollaborators& exit = _deps.exitCollaborators.get();
    const bool due = co_await exit.isExitBackupDue();
    // The progress dialog needs a living widget. If the sidebar is gone by now the backup is
    // passed over, while the flush and the exit still run.
    if (due && self) co_await exit.runExitBackup(self);
    co_await cloudSync->flushPending();
    // From the flush on only the copied handles are used, so these steps work without the sidebar.
    // The code 0 reports a normal end.
    processExit.get()(0);
}

#include "moc_sidebar.cpp"
