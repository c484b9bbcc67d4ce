/*
 * Lays out the settings tiles in a scroll area above the version footer. A change of the session
 * goes to _rebuild, which replaces every tile and then calls _place; a resize of the viewport goes
 * to _place alone, which picks the columns anew and moves the existing tiles. _place sizes the
 * scrolled area by hand, from the choice made by chooseSettingsGrid.
 */
#include "presentation/screens/settings/settings_grid.h"

#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/settings/elegant_setting_card.h"
#include "presentation/screens/settings/settings_footer.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

SettingsGrid::SettingsGrid(SettingsPagesDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("SettingsGrid"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("settingsGridScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // _place sets the area's size itself; a resizable widget would have it overridden by the
    // scroll area.
    _scroll->setWidgetResizable(false);
    _scroll->viewport()->setAutoFillBackground(false);
    _area = new QWidget;
    _area->setObjectName(QStringLiteral("settingsGridArea"));
    _scroll->setWidget(_area);
    // Watches the viewport rather than this widget, so a scroll bar that takes some of the width
    // also leads to a new layout.
    _scroll->viewport()->installEventFilter(this);
    column->addWidget(_scroll, 1);
    _footer = new SettingsFooter(_deps, this);
    column->addWidget(_footer);
    connect(&_deps.auth.get(), &NotifierBase::changed, this, &SettingsGrid::_rebuild);
    _rebuild();
}

// Gives the first tile with that title, or null. The pointer is good only until the next change of
// the session, when _rebuild discards the tiles.
ElegantSettingCard* SettingsGrid::tile(const QString& title) const {
    for (ElegantSettingCard* tile : _tiles)
        if (tile->item().title == title) return tile;
    return nullptr;
}

void SettingsGrid::_rebuild() {
    for (ElegantSettingCard* tile : _tiles) {
        // Deletion waits for the event loop, so a tile still handling an event can finish; hiding
        // keeps it from showing among the new ones until then.
        tile->hide();
        tile->deleteLater();
    }
    _tiles.clear();
    const auto openSupport = [chat = _deps.supportChat] {
        chat->open();  // the chat layer draws the window; nothing here waits for it
    };
    for (SettingItem& item : settingItems(_deps.auth->state(), openSupport)) {
        auto* tile = new ElegantSettingCard(std::move(item), true, true, _area);
        connect(tile, &ElegantSettingCard::navigate, this, [this](const QString& route) {
            if (AppRoot* root = AppRoot::of(this)) root->router().go(route);
        });
        // A child added to a parent that is already visible stays hidden until shown.
        tile->show();
        _tiles.push_back(tile);
    }
    _place();
}

void SettingsGrid::_place() {
    const QSize available = _scroll->viewport()->size();
    _choice = chooseSettingsGrid(QSizeF(available), int(_tiles.size()));
    const double m = SettingsGridChoice::kMargin;
    // Rounds up, so a part-filled last row counts: 11 tiles in 4 columns give (11 + 3) / 4 = 3
    // rows.
    const int rows = (int(_tiles.size()) + _choice.columns - 1) / _choice.columns;
    // The fallback has no width of its own: its columns share what there is.
    const double width = _choice.tileWidth > 0
                             ? _choice.tileWidth
                             : (available.width() - 2 * m - (_choice.columns - 1) * _choice.gap) / _choice.columns;
    // Tiles fill row by row. In a viewport 200 wide no column count qualifies, so the fallback's
    // three columns each get (200 − 16 − 24) / 3, about 53.
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int row = int(i) / _choice.columns;
        const int col = int(i) % _choice.columns;
        const double x = m + col * (width + _choice.gap);
        const double y = m + row * (_choice.tileHeight + _choice.gap);
        _tiles[i]->setGeometry(int(std::lround(x)), int(std::lround(y)), int(std::lround(width)),
                               int(std::lround(_choice.tileHeight)));
        _tiles[i]->setLayoutFlags(_choice.compact(), _choice.dense());
    }
    const double contentHeight = 2 * m + rows * _choice.tileHeight + (rows - 1) * _choice.gap;
    const int height = _choice.fits ? available.height() : int(std::ceil(contentHeight));
    // Never smaller than the viewport, which also covers an empty grid, where the content height
    // would come out below its margins.
    _area->resize(available.width(), std::max(height, available.height()));
    // Comes last because switching the bar can change the viewport's width, which returns here
    // through eventFilter and places the tiles again.
    _scroll->setVerticalScrollBarPolicy(_choice.fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

bool SettingsGrid::eventFilter(QObject* watched, QEvent* event) {
    // The viewport already has its new size when this event arrives. The event is passed on so
    // that the scroll area still handles it.
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize) _place();
    return QWidget::eventFilter(watched, event);
}

#include "moc_settings_grid.cpp"
