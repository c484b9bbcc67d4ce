/*
 * Builds the closure history page once and then keeps it current through rebuild, which runs on
 * each change of the closures, their details, the filter or the signed-in user's rights, and when
 * the paged list grows. rebuild picks the page to show, renews the cards only if the list differs,
 * and queues requestDetails when the built cards need rows not yet asked for. requestDetails ends
 * in another rebuild, so _requestRunning and _requestedIds are what keep the two from calling each
 * other without end.
 */
#include "presentation/screens/register/closure_history/fiscal_closure_previous_screen.h"

#include "core/clock.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closure_history/closure_history_view.h"
#include "presentation/screens/register/closure_history/previous_closure_card.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_dialog.h"
#include "presentation/screens/register/closure_history/previous_closure_filter.h"
#include "presentation/screens/register/widgets/fiscal_closure_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/paged_column.h"
#include "presentation/widgets/common/surface_panel.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScroller>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

constexpr const char* kPermission = "caja.ver_cierres";
// The values of this enum and the next are indexes into the stacked widgets. Pages must be
// inserted in ascending order, since QStackedWidget appends a page whose index lies past the end
// and the numbers would then no longer match.
enum Page { lockedPage, contentPage };
enum ListPage { emptyList, loadingList, cardsList };

QWidget* lockedState(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("closureHistoryLocked"));
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    auto* icon = new QLabel(page);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("lock"), look::muted(page), 72, page->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* text = wrappedText(QStringLiteral("No tienes permiso para ver el historial."), 17, 500, AppTone::muted,
                               page, "closureHistoryLockedText");
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return page;
}

SurfacePanel* panel(QWidget* parent) {
    auto* frame = new SurfacePanel(18, parent);
    frame->setShadow(SurfacePanel::Shadow::card);
    return frame;
}

}  // namespace

FiscalClosurePreviousScreen::FiscalClosurePreviousScreen(const RegisterScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("FiscalClosurePreviousScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    _pages->insertWidget(lockedPage, lockedState(_pages));

    auto* content = new QWidget(_pages);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);
    column->addWidget(new FiscalClosureHeader(deps, content));

    _headingRow = new QWidget(content);
    auto* headingLine = new QHBoxLayout(_headingRow);
    headingLine->setContentsMargins(0, 0, 0, 0);
    headingLine->setSpacing(8);
    _headingIcon = new QLabel(_headingRow);
    headingLine->addWidget(_headingIcon);
    _heading = wrappedText(QString(), 16, 600, AppTone::onSurface, _headingRow, "closureHistoryHeading");
    headingLine->addWidget(_heading, 1);
    column->addWidget(_headingRow);

    auto* body = new QHBoxLayout;
    body->setSpacing(20);
    SurfacePanel* listPanel = panel(content);
    auto* listColumn = new QVBoxLayout(listPanel);
    listColumn->setContentsMargins(16, 16, 16, 16);
    _listPages = new QStackedWidget(listPanel);
    _empty = wrappedText(QString(), 16, 500, AppTone::muted, _listPages, "closureHistoryEmpty");
    _empty->setAlignment(Qt::AlignCenter);
    _listPages->insertWidget(emptyList, _empty);
    auto* loading = new QWidget(_listPages);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch();
    loadingColumn->addWidget(new BusyIndicator(40, loading), 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    _listPages->insertWidget(loadingList, loading);
    // Created without a parent because the scroll area takes ownership in setWidget.
    _cardList = new QWidget;
    _cardList->setObjectName(QStringLiteral("closureHistoryCards"));
    _cardColumn = new QVBoxLayout(_cardList);
    _cardColumn->setContentsMargins(0, 0, 8, 0);
    _cardColumn->setSpacing(16);
    auto* area = new QScrollArea(_listPages);
    // Lets the card column follow the viewport's width, which the list needs as its horizontal
    // scroll bar is off.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(_cardList);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _cardList->setStyleSheet(QStringLiteral("#closureHistoryCards { background: transparent; }"));
    // Mouse and trackpad drags scroll the list as a finger would.
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    // Must exist before the first rebuild, which resets it and asks how many cards are built.
    _paged = new PagedColumn(area, _cardColumn, kCardPage);
    connect(_paged, &PagedColumn::grew, this, &FiscalClosurePreviousScreen::rebuild);
    _listPages->insertWidget(cardsList, area);
    listColumn->addWidget(_listPages);
    // The stretch factors 3 here and 2 for the filter panel share the spare width as three fifths
    // to two fifths.
    body->addWidget(listPanel, 3);

    SurfacePanel* filterPanel = panel(content);
    auto* filterColumn = new QVBoxLayout(filterPanel);
    filterColumn->setContentsMargins(20, 18, 20, 18);
    _filter = new PreviousClosureFilter(deps, filterPanel);
    filterColumn->addWidget(_filter);
    body->addWidget(filterPanel, 2);
    column->addLayout(body, 1);
    _pages->insertWidget(contentPage, content);
    outer->addWidget(_pages);

    // auth is among the sources so that a gained or lost permission switches between the lock and
    // the content without reopening the page.
    for (NotifierBase* source :
         std::initializer_list<NotifierBase*>{&deps.fiscalClosures.get(), &deps.fiscalClosureDetails.get(),
                                              &deps.closureFilterState.get(), &deps.auth.get()})
        connect(source, &NotifierBase::changed, this, &FiscalClosurePreviousScreen::rebuild);
    // Comes after the widgets are made because it writes to the heading, the empty text and both
    // stacks.
    rebuild();
    fade(_headingRow, 450);
}

bool FiscalClosurePreviousScreen::isLocked() const { return _pages->currentIndex() == lockedPage; }
QString FiscalClosurePreviousScreen::headingText() const { return _heading->text(); }
QString FiscalClosurePreviousScreen::emptyText() const { return _empty->text(); }

QString FiscalClosurePreviousScreen::listState() const {
    switch (_listPages->currentIndex()) {
        case emptyList:
            return QStringLiteral("empty");
        case loadingList:
            return QStringLiteral("loading");
        // Covers cardsList, the one remaining page.
        default:
            return QStringLiteral("list");
    }
}

std::vector<PreviousClosureCard*> FiscalClosurePreviousScreen::cards() const {
    std::vector<PreviousClosureCard*> found;
    // Layout items without a widget, or with one of another type, give a null cast and are
    // skipped.
    for (int i = 0; i < _cardColumn->count(); ++i)
        if (auto* card = qobject_cast<PreviousClosureCard*>(_cardColumn->itemAt(i)->widget())) found.push_back(card);
    return found;
}

// The permission comes first: without it nothing below runs, so no cards are built and no details
// are requested. The steps after it depend on their order, because the choice of page and the ids
// both read the _listed that the comparison has just renewed.
void FiscalClosurePreviousScreen::rebuild() {
    if (!_deps.auth->state().can(QString::fromLatin1(kPermission))) {
        _pages->setCurrentIndex(lockedPage);
        return;
    }
    _pages->setCurrentIndex(contentPage);
    const ClosureFilterState& filter = _deps.closureFilterState->state();
    const bool filtered = ClosureHistoryView::isActive(filter);
    // The recent window is measured from the clock at each rebuild, so a closure that ages out
    // leaves the list at the next rebuild, not at the moment it expires.
    std::vector<FiscalClosureModel> listed =
        ClosureHistoryView::listed(_deps.fiscalClosures->state().closures, filter, _deps.clock->now());

    _heading->setText(ClosureHistoryView::heading(filter));
    _headingIcon->setPixmap(AppIcons::pixmap(filtered ? QStringLiteral("filter_alt") : QStringLiteral("calendar_today"),
                                             look::primary(this), 22, devicePixelRatioF()));
    _empty->setText(ClosureHistoryView::emptyText(filtered));
    // Equal lists keep their cards, and with them the scroll position, when only the details
    // changed. _built forces the first pass, since a first result that is empty would equal the
    // initial _listed.
    if (listed != _listed || !_built) {
        _listed = std::move(listed);
        rebuildCards();
    }
    // Fades only on a switch between the recent view and a filtered one. Going from one filter to
    // another does not fade, nor does the first pass.
    if (_built && filtered != _wasFiltered) fade(_listPages, 350);
    _wasFiltered = filtered;
    _built = true;

    const bool detailsLoading = _deps.fiscalClosureDetails->state().isLoading;
    // A further page of a list already shown keeps its cards on screen.
    if (_listed.empty()) {
        // An empty list wins over loading, so the empty text shows even while details are being
        // read.
        _listPages->setCurrentIndex(emptyList);
    } else if ((detailsLoading || _requestRunning) && !_cardsShown) {
        _listPages->setCurrentIndex(loadingList);
    } else {
        _listPages->setCurrentIndex(cardsList);
    }

    const std::vector<qint64> ids = builtIds();
    if (ids.empty()) {
        // Forgetting the last request lets the same closures be asked for again if they return
        // after an empty list.
        _requestedIds.clear();
        return;
    }
    // Both sides are sorted, so a change of order alone asks for nothing. Without the comparison,
    // the rebuild at the end of requestDetails would queue the next request for the same ids.
    if (_requestRunning || detailsLoading || ids == _requestedIds) return;
    // Set before the call is queued, so further rebuilds in the meantime do not queue a second
    // one.
    _requestRunning = true;
    // After this frame, with the ids built then.
    QMetaObject::invokeMethod(this, &FiscalClosurePreviousScreen::requestDetails, Qt::QueuedConnection);
}

// With 50 closures listed and 20 cards built, these are the ids of the first 20 closures, in
// ascending order. The range relies on the paged column never counting more cards than _listed
// holds.
std::vector<qint64> FiscalClosurePreviousScreen::builtIds() const {
    return ClosureHistoryView::sortedIds(
        std::vector<FiscalClosureModel>(_listed.begin(), _listed.begin() + _paged->built()));
}

void FiscalClosurePreviousScreen::requestDetails() {
    // Read again here because the list may have changed since the call was queued. The ids are
    // stored before loading, so a rebuild meanwhile already compares against them.
    _requestedIds = builtIds();
    if (!_requestedIds.empty()) _deps.fiscalClosureDetails->loadDetailsForClosures(_requestedIds);
    // Cleared only after the load call returns, then rebuild runs once more: it shows the cards,
    // and asks again only if the built ids have changed in the meantime.
    _requestRunning = false;
    _cardsShown = true;
    rebuild();
}

void FiscalClosurePreviousScreen::rebuildCards() {
    // A new list may show the loading page again; growth of the same list does not pass through
    // here.
    _cardsShown = false;
    // The builder looks closures up in _listed by position, so _listed must already hold the new
    // list, and may change only together with another reset.
    _paged->reset(int(_listed.size()), [this](int position) {
        auto* card = new PreviousClosureCard(_listed[std::size_t(position)], position, _cardList);
        connect(card, &PreviousClosureCard::pressed, this, &FiscalClosurePreviousScreen::openDetail);
        return card;
    });
}

void FiscalClosurePreviousScreen::openDetail(const FiscalClosureModel& closure) {
    showPreviousClosureDetailDialog(this, _deps, closure);
}

// Half way through, the OutCubic curve has already reached an opacity of 0.875, so most of the
// change comes early.
void FiscalClosurePreviousScreen::fade(QWidget* target, int milliseconds) {
    auto* effect = new QGraphicsOpacityEffect(target);
    effect->setOpacity(0.0);
    // The widget owns its effect and deletes the previous one here. The animation is a child of
    // the effect, so a fade begun during another ends the older animation with it.
    target->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(milliseconds);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Drawn without the effect once it has faded in.
    const QPointer<QWidget> faded(target);
    connect(animation, &QPropertyAnimation::finished, target, [faded] {
        if (faded) faded->setGraphicsEffect(nullptr);
    });
    animation->start();
}

#include "moc_fiscal_closure_previous_screen.cpp"
