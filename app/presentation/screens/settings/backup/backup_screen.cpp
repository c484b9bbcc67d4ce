/*
 * Builds the backup page and moves its three cards between a wide layout and a set of tabs. Both
 * containers are built once, and _arrange puts the same card objects into one and hides the other,
 * so the cards keep their state across a resize. Two widths are watched separately: that of the
 * body, through an event filter, decides the arrangement, and that of the window decides how
 * compact the header is. The page also owns the provider that its cards find by walking up their
 * parents.
 */
#include "presentation/screens/settings/backup/backup_screen.h"

#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/screens/settings/backup/auto_backup_settings_card.h"
#include "presentation/screens/settings/backup/backup_export_card.h"
#include "presentation/screens/settings/backup/backup_restore_card.h"
#include "presentation/screens/settings/backup/elided_label.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Takes a card out of the layout it is in, before it moves to another.
void detach(QWidget* card) {
    // A card that its parent's layout does not hold is left as it is, which is the case on the
    // first arrangement. The parent itself changes only when the card is added to the next layout.
    if (QWidget* holder = card->parentWidget(); holder && holder->layout()) holder->layout()->removeWidget(card);
}

QScrollArea* scrolling(QWidget* content, const char* name, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    // Lets the content follow the width of the view, so it scrolls only when it needs more room
    // than there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

BackupScreen::BackupScreen(const BackupScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _backup(deps.makeBackupProvider(this)) {
    setObjectName(QStringLiteral("BackupScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(_buildHeader());

    // The export and restore cards look up the provider in their constructors, which works because
    // _backup is set in the initializer list. The screen is only their first parent; _arrange
    // gives them their place.
    _exportCard = new BackupExportCard(this);
    _restoreCard = new BackupRestoreCard(deps, this);
    _autoCard = new AutoBackupSettingsCard(deps, this);

    // Has to exist before the two builders run, as both use it as a parent.
    _body = new QWidget(this);
    _body->setObjectName(QStringLiteral("backupBody"));
    _bodyLayout = new QVBoxLayout(_body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _wide = _buildWide();
    _tabs = _buildMobileTabs();
    _bodyLayout->addWidget(_wide);
    _bodyLayout->addWidget(_tabs);
    _body->installEventFilter(this);
    page->addWidget(_body, 1);
    // Places the cards once right away, so none is left outside a layout; later resizes of the
    // body correct the choice if its width calls for it.
    _arrange();
}

BackupScreen::~BackupScreen() = default;

// The search starts with the widget itself, so the screen may be passed directly. Outside a backup
// page the result is null, and callers have to allow for that.
BackupProvider* BackupScreen::backupProviderOf(const QWidget* card) {
    for (const QWidget* at = card; at; at = at->parentWidget())
        if (const auto* screen = qobject_cast<const BackupScreen*>(at)) return screen->_backup.get();
    return nullptr;
}

QWidget* BackupScreen::_buildHeader() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("backupHeader"));
    header->setStyleSheet(
        QStringLiteral("#backupHeader { border-bottom: 1px solid %1; }").arg(look::border(this).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(16, 12, 24, 12);
    line->setSpacing(12);
    auto* back = new QToolButton(header);
    back->setObjectName(QStringLiteral("backupBack"));
    back->setToolTip(QStringLiteral("Volver a Ajustes"));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), look::onSurface(this)));
    back->setIconSize(QSize(24, 24));
    connect(back, &QToolButton::clicked, this, [this] {
        AppRoot* root = AppRoot::of(this);
        if (!root) return;
        // A page opened without any history has nothing to go back to, so the button then leads to
        // the settings route.
        if (root->router().canGoBack())
            root->router().back();
        else
            root->router().go(QStringLiteral("/ajustes"));
    });
    line->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    _title = new ElidedLabel(QStringLiteral("Gestión de Base de Datos"), header);
    _title->setObjectName(QStringLiteral("backupTitle"));
    titles->addWidget(_title);
    _subtitle = new QLabel(QStringLiteral("Protege y transfiere la información de tu negocio."), header);
    _subtitle->setObjectName(QStringLiteral("backupSubtitle"));
    setTextStyle(_subtitle, 14, 400, AppTone::muted);
    titles->addWidget(_subtitle);
    line->addLayout(titles, 1);
    // Needs both the title and the subtitle, so it can't run any earlier.
    _fitHeader();
    return header;
}

QWidget* BackupScreen::_buildWide() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("backupCardRow"));
    // Gives the export and restore cards the same height, whatever their contents.
    row->setFixedHeight(kCardRowHeight);
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(24);
    column->addWidget(row);
    column->addStretch();
    return scrolling(content, "backupWide", _body);
}

QWidget* BackupScreen::_buildMobileTabs() {
    auto* tabs = new QWidget(_body);
    tabs->setObjectName(QStringLiteral("backupTabs"));
    auto* column = new QVBoxLayout(tabs);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    _tabBar = new QTabBar(tabs);
    _tabBar->setObjectName(QStringLiteral("backupTabBar"));
    _tabBar->setExpanding(true);
    _tabBar->setDrawBase(false);
    _tabBar->addTab(AppIcons::icon(QStringLiteral("upload_file"), look::primary(this)), QStringLiteral("RESPALDAR"));
    _tabBar->addTab(AppIcons::icon(QStringLiteral("restore"), look::primary(this)), QStringLiteral("RESTAURAR"));
    _tabBar->addTab(AppIcons::icon(QStringLiteral("schedule"), look::primary(this)), QStringLiteral("AUTO"));
    const QColor primary = look::primary(this);
    _tabBar->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 10px 16px; font-weight: 700; color: %1; "
                       "border-bottom: 2px solid transparent; background: transparent; }"
                       "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; "
                       "background: %3; }")
            .arg(look::muted(this).name(), primary.name(), look::withOpacity(primary, 0.08).name(QColor::HexArgb)));
    column->addWidget(_tabBar);
    _pages = new QStackedWidget(tabs);
    _pages->setObjectName(QStringLiteral("backupTabPages"));
    // The pages follow the order of the tabs, because the tab index is passed straight on as the
    // page index. _arrange relies on it too: 0 takes the export card, 1 the restore card and 2 the
    // automatic backup card.
    for (int i = 0; i < 2; ++i) {
        auto* holder = new QWidget(_pages);
        auto* fill = new QVBoxLayout(holder);
        fill->setContentsMargins(0, 0, 0, 0);
        _pages->addWidget(holder);
    }
    auto* autoPage = new QWidget;
    auto* autoColumn = new QVBoxLayout(autoPage);
    autoColumn->setContentsMargins(0, 0, 0, 0);
    // The card is later inserted above this stretch, which keeps it at the top of the page.
    autoColumn->addStretch();
    _pages->addWidget(scrolling(autoPage, "backupAutoPage", _pages));
    connect(_tabBar, &QTabBar::currentChanged, _pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(_pages, 1);
    _tabBar->setCurrentIndex(0);
    return tabs;
}

// Puts the three cards where the body's width wants them.
void BackupScreen::_arrange() {
    const bool wide = _body->width() >= kSideBySideFrom;
    // Resizes that stay on one side of the limit end here. _arranged lets the first call through
    // even when _sideBySide already happens to hold the right value.
    if (_arranged && wide == _sideBySide) return;
    _arranged = true;
    _sideBySide = wide;
    // All three leave their old layouts first, so no layout keeps an entry for a card that now
    // lives elsewhere.
    for (QWidget* card : {_exportCard, _restoreCard, _autoCard}) detach(card);
    if (wide) {
        // The cast holds because _buildWide returns its scroll area as a plain QWidget; the same
        // goes for the third tab page below.
        auto* scroll = static_cast<QScrollArea*>(_wide);
        QWidget* row = scroll->widget()->findChild<QWidget*>(QStringLiteral("backupCardRow"));
        auto* cards = static_cast<QHBoxLayout*>(row->layout());
        cards->addWidget(_exportCard, 1);
        cards->addWidget(_restoreCard, 1);
        // Index 1 lies between the card row at 0 and the stretch that ends the column.
        static_cast<QVBoxLayout*>(scroll->widget()->layout())->insertWidget(1, _autoCard);
    } else {
        _pages->widget(0)->layout()->addWidget(_exportCard);
        _pages->widget(1)->layout()->addWidget(_restoreCard);
        auto* autoPage = static_cast<QScrollArea*>(_pages->widget(2))->widget();
        static_cast<QVBoxLayout*>(autoPage->layout())->insertWidget(0, _autoCard);
    }
    _wide->setVisible(wide);
    _tabs->setVisible(!wide);
    setProperty("sideBySide", wide);
}

// Measures the whole window, not the page, and does work only when the limit is crossed or on the
// first call. The compact form has a smaller title and no subtitle.
void BackupScreen::_fitHeader() {
    const bool compact = window()->width() < kFullHeaderFrom;
    if (_headerFitted && compact == _compactHeader) return;
    _headerFitted = true;
    _compactHeader = compact;
    setTextStyle(_title, compact ? 18 : 22, 700, AppTone::onSurface);
    _subtitle->setVisible(!compact);
}

void BackupScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _fitHeader();
}

// Only looks at the resize and doesn't consume it: the base class's result is returned, so the
// body still handles the event itself.
bool BackupScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _body && event->type() == QEvent::Resize) _arrange();
    return QWidget::eventFilter(watched, event);
}

#include "moc_backup_screen.cpp"
