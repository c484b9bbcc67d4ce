/*
 * Builds the about page and keeps it in step with the version read and the width at hand. The
 * constructor makes the lasting frame (header, scroll area, state view), while _rebuild() makes
 * the cards anew whenever the version notifier changes. _arrange() then places those cards in one
 * or two columns, after a rebuild and when the viewport is resized. The card pointers are valid
 * only while a version has been read; otherwise they are null, and a null _columns stops
 * _arrange().
 */
#include "presentation/screens/settings/about/about_screen.h"

#include "core/providers/app_context.h"
#include "infrastructure/services/support/update_config.h"
#include "platform/url_launcher.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/update_providers.h"
#include "presentation/screens/settings/about/about_card.h"
#include "presentation/screens/settings/about/about_cards.h"
#include "presentation/screens/settings/about/about_details_card.h"
#include "presentation/screens/settings/about/about_header_card.h"
#include "presentation/screens/settings/settings_page_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Takes a card out of the layout it is in, before it moves to another.
void detach(QWidget* card) {
    if (QWidget* holder = card->parentWidget(); holder && holder->layout()) holder->layout()->removeWidget(card);
}

}  // namespace

AboutScreen::AboutScreen(const AboutScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("AboutScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(settingsPageHeader(this, QStringLiteral("Acerca de")));
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("aboutScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the width _arrange() measures is the one the cards
    // get. With the horizontal bar off, anything wider would be out of reach.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    _page = new QVBoxLayout(body);
    auto* error = new QLabel(body);
    error->setObjectName(QStringLiteral("aboutError"));
    error->setAlignment(Qt::AlignCenter);
    error->setWordWrap(true);
    setTextStyle(error, 14, 500, AppTone::error);
    _state = new AsyncStateView({.errorText = error}, body);
    _page->addWidget(_state);
    _scroll->setWidget(body);
    // The viewport is watched instead of the page because its width also changes when the vertical
    // scroll bar comes or goes.
    _scroll->viewport()->installEventFilter(this);
    column->addWidget(_scroll, 1);

    // A new visit asks the web host again; a first read asks by itself.
    const bool known = deps.latestPublishedRelease.made();
    LatestReleaseNotifier& latest = deps.latestPublishedRelease.get();
    if (known) latest.refresh();
    connect(&deps.appVersionInfo.get(), &NotifierBase::changed, this, &AboutScreen::_rebuild);
    _rebuild();
}

void AboutScreen::_openLink(const QUrl& link) {
    // Without a launcher on this host the click does nothing.
    if (auto launcher = _deps.urlLauncher()) launcher->launch(link);
}

void AboutScreen::_rebuild() {
    // The state view lets go of the old face before it is deleted. deleteLater() keeps the face
    // alive until control is back in the event loop, so it is hidden at once and doesn't show
    // beside the new one.
    if (_face) {
        _state->replaceData(nullptr);
        _face->hide();
        _face->deleteLater();
        _face = _content = nullptr;
    }
    // These all lived inside the old face. Clearing them before the early return below matters: a
    // resize while loading or after an error would otherwise reach deleted cards.
    _header = _update = _notes = _details = _support = _columns = nullptr;
    const AppVersionInfo* read = _state->follow(_deps.appVersionInfo.get().state(), QStringLiteral("Error: "));
    if (!read) return;
    const AppVersionInfo info = *read;
    const UpdateConfig config = _deps.appVersionService.get().config();
    const OpenLink open = [this](const QUrl& link) { _openLink(link); };
    // The data face: the cards, centred, above a stretch.
    _face = new QWidget(_state);
    auto* face = new QVBoxLayout(_face);
    face->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(_face);
    _content->setObjectName(QStringLiteral("aboutContent"));
    _content->setMaximumWidth(AboutLayout::kMaxWidth);
    auto* cards = new QVBoxLayout(_content);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(AboutLayout::kGap);
    _header = new AboutHeaderCard(info, _content);
    cards->addWidget(_header);
    // The four cards start as children of _content but in no layout; _arrange() moves them into
    // _columns.
    _update = new AboutCard(new UpdateCard(_deps, info, config.storePage(), open), _content);
    _notes = new AboutCard(new ReleaseNotesCard(_deps, info, config.releaseNotesPage(), open), _content);
    _details = new AboutCard(new AboutDetailsCard(info, _deps), _content);
    _support = new AboutCard(new SupportCard(_deps), _content);
    _columns = new QWidget(_content);
    _columns->setObjectName(QStringLiteral("aboutColumns"));
    cards->addWidget(_columns);
    cards->addStretch();
    // Centred: the content grows to its maximum, the room beside it takes the rest.
    _content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* centring = new QHBoxLayout;
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    centring->addWidget(_content);
    centring->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    face->addLayout(centring);
    face->addStretch();
    _state->replaceData(_face);
    _state->showData(false);
    // Forced, because the new cards have no place yet even when the width still calls for the same
    // layout as before.
    _arrange(true);
}

void AboutScreen::_arrange(bool force) {
    if (!_columns) return;
    const AboutLayout next = aboutLayout(_scroll->viewport()->width());
    // Most resizes change nothing here: going from 700 to 900 keeps two equal columns and margin
    // 20. rightStretch needs no test, as aboutLayout() changes it only together with leftStretch.
    if (!force && _arranged && next.twoColumns == _layout.twoColumns && next.leftStretch == _layout.leftStretch &&
        next.margin == _layout.margin)
        return;
    _arranged = true;
    _layout = next;
    _page->setContentsMargins(next.margin, next.margin, next.margin, next.margin);
    // On the first pass after a rebuild the cards are still children of _content, whose layout
    // doesn't hold them, so there is nothing to remove.
    for (QWidget* card : {_update, _notes, _details, _support}) detach(card);
    // A widget takes a new layout only once the old one is gone. Deleting it frees the nested
    // columns and their items but not the cards, which belong to their parent widget. Right after
    // a rebuild there is none, and deleting null is harmless.
    delete _columns->layout();
    if (next.twoColumns) {
        auto* row = new QHBoxLayout(_columns);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AboutLayout::kGap);
        auto* left = new QVBoxLayout;
        left->setSpacing(AboutLayout::kGap);
        left->addWidget(_update);
        left->addWidget(_details);
        left->addStretch();
        auto* right = new QVBoxLayout;
        right->setSpacing(AboutLayout::kGap);
        right->addWidget(_notes);
        right->addWidget(_support);
        right->addStretch();
        // The cards become children of _columns here, when the nested layout joins the one
        // installed on it.
        row->addLayout(left, next.leftStretch);
        row->addLayout(right, next.rightStretch);
    } else {
        auto* one = new QVBoxLayout(_columns);
        one->setContentsMargins(0, 0, 0, 0);
        one->setSpacing(AboutLayout::kGap);
        // In a single column the release notes come straight after the update card, whereas two
        // columns put the details under it.
        for (QWidget* card : {_update, _notes, _details, _support}) one->addWidget(card);
    }
    setProperty("twoColumns", next.twoColumns);
}

bool AboutScreen::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; the scroll area still handles its own resize.
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize) _arrange();
    return QWidget::eventFilter(watched, event);
}

#include "moc_about_screen.cpp"
