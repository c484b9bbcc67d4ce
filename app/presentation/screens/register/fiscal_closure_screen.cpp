/*
 * Lays out the register page and keeps it in step with its providers. The constructor makes the
 * widgets that stay for the page's life, and rebuild() runs at once and again when a watched
 * provider changes, creating, updating or dropping the closure card. The parts inside _body have
 * no layout: placeBody() sets their geometry from registerBodyLayout(), after each rebuild and
 * each resize. The flag globalClosingInProgress, set by GlobalClose, disables the whole page and
 * brings up the waiting note.
 */
#include "presentation/screens/register/fiscal_closure_screen.h"

#include "config/router/app_router.h"
#include "core/design/app_tone.h"
#include "core/providers/provider_ref.h"
#include "core/providers/time_providers.h"
#include "presentation/app_root.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/screens/register/closure_movements/closure_movements.h"
#include "presentation/screens/register/current_closure/current_closure_card.h"
#include "presentation/screens/register/widgets/fiscal_closure_header.h"
#include "presentation/screens/register/widgets/recent_closure_card.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Narrow bodies give all their height to the top area. Wide ones leave room below for the recent
// closures, or a thin strip for the note when the history may not be seen. Heights are cut to
// whole pixels: with history, 849 gives 551 (65 %) and 850 gives 595 (70 %); without it, 1000
// gives 950.
RegisterBodyLayout registerBodyLayout(int width, int height, bool maySeeHistory) {
    const bool wide = width >= FiscalClosureScreen::kWide;
    if (!wide) return {height, false, false};
    if (!maySeeHistory) return {int(height * 0.95), false, true};
    return {int(height * (height >= 850 ? 0.70 : 0.65)), true, false};
}

// Carries id 0 and the closed status. In rebuild() it only supplies an id to compare movements
// with; the card is made or updated from a real open closure.
FiscalClosureModel FiscalClosureScreen::placeholderClosure(const QDateTime& now) {
    FiscalClosureModel closure;
    closure.id = 0;
    closure.startDateTime = now;
    closure.status = ClosureStatus::closed;
    closure.balanceStatus = QStringLiteral("ok");
    return closure;
}

FiscalClosureScreen::FiscalClosureScreen(const RegisterScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("FiscalClosureScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(24);
    column->addWidget(new FiscalClosureHeader(deps, this));
    // Takes all the height the header leaves. Its children are placed by hand, so a new one needs
    // its geometry set in placeBody().
    _body = new QWidget(this);
    _body->setObjectName(QStringLiteral("registerBody"));
    column->addWidget(_body, 1);

    _top = new QWidget(_body);
    _top->setObjectName(QStringLiteral("registerTopArea"));
    auto* row = new QHBoxLayout(_top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    _section = new QWidget(_top);
    auto* sectionColumn = new QVBoxLayout(_section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    _noClosure = new QLabel(QStringLiteral("No hay cierre abierto actualmente"), _section);
    _noClosure->setObjectName(QStringLiteral("noOpenClosure"));
    _noClosure->setAlignment(Qt::AlignCenter);
    setAppTone(_noClosure, AppTone::muted);
    _noClosure->setStyleSheet(QStringLiteral("font-size: 16px; border: 1px dashed %1; border-radius: 18px;")
                                  .arg(look::border(this).name(QColor::HexArgb)));
    sectionColumn->addWidget(_noClosure);
    // Stretch 3 here and 2 for the movements: a top area 1024 wide, less the gap of 24, splits
    // into about 600 and 400 where the contents allow it.
    row->addWidget(_section, 3);
    _movements = new ClosureMovements(deps, _top);
    row->addWidget(_movements, 2);

    _recent = new RecentClosureCard(
        deps, {},
        [this] {
            if (AppRoot* root = AppRoot::of(this)) root->router().go(QStringLiteral("/caja/cierres-anteriores"));
        },
        QStringLiteral("Cierres recientes"), _body);
    _hiddenNote = new QLabel(QStringLiteral("Historial oculto (Permisos restringidos)"), _body);
    _hiddenNote->setObjectName(QStringLiteral("historyHiddenNote"));
    _hiddenNote->setAlignment(Qt::AlignCenter);
    setAppTone(_hiddenNote, AppTone::muted);
    _hiddenNote->setStyleSheet(QStringLiteral("font-size: 12px;"));

    // A child of _body and not of _top, so the dimming of the top area does not fade the note as
    // well.
    _closingNote = new QFrame(_body);
    _closingNote->setObjectName(QStringLiteral("registerClosingNote"));
    _closingNote->setStyleSheet(QStringLiteral("#registerClosingNote { background: %1; border: 1px solid %2; "
                                               "border-radius: 16px; }")
                                    .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* note = new QVBoxLayout(_closingNote);
    note->setContentsMargins(28, 22, 28, 22);
    note->setSpacing(12);
    note->addWidget(new BusyIndicator(32, _closingNote), 0, Qt::AlignCenter);
    auto* waiting = new QLabel(QStringLiteral("Cerrando caja, un momento..."), _closingNote);
    waiting->setStyleSheet(QStringLiteral("font-weight: 600;"));
    note->addWidget(waiting, 0, Qt::AlignCenter);
    _closingNote->hide();
    // Has to come last: rebuild() touches nearly all the widgets made above.
    rebuild();
}

// Deleted in the destructor's body, before the members and child widgets go, so that its callback
// cannot run rebuild() on a half-destroyed page.
FiscalClosureScreen::~FiscalClosureScreen() { delete _ref; }

// Reads the state rebuild() gave the body; it also answers true when a parent of the page is
// disabled.
bool FiscalClosureScreen::isBlocked() const { return !_body->isEnabled(); }

// Reads the providers through watch(), which is what brings the next call when one of them
// changes. It can run many times, also in the middle of a closing, so each step sets a full state
// and does not rely on the one before.
void FiscalClosureScreen::rebuild() {
    const FiscalClosureState& register_ = _ref->watch(_deps.fiscalClosures).state();
    // The value is not used; the watch is there so that a change in today's invoices redraws the
    // card.
    _ref->watch(_deps.todayInvoices);
    const AsyncValue<std::vector<CashMovementModel>>& movements = _ref->watch(_deps.cashMovements).state();
    // Kept in a member because placeBody() also runs from resizeEvent(), where no provider is
    // read.
    _maySeeHistory = _ref->watch(_deps.auth).state().can(QStringLiteral("caja.ver_cierres"));
    const bool closing = _ref->watch(_deps.globalClosingInProgress).state();

    const FiscalClosureModel reference =
        register_.openClosure ? *register_.openClosure : placeholderClosure(_deps.clock.get().now());
    // Stays empty while the movements have no data, so the card can appear before them and gets
    // them on a later rebuild.
    std::vector<CashMovementModel> own;
    if (movements.isData())
        for (const CashMovementModel& movement : *movements.value())
            if (movement.closureId == reference.id) own.push_back(movement);

    if (register_.openClosure) {
        // An existing card is updated in place. GlobalClose holds a pointer to the pressed card
        // across its dialogs and stops early if the card goes, so replacing it on each change
        // would cut a closing short.
        if (!_card) {
            _card = new CurrentClosureCard(_deps, reference, own, _section);
            _section->layout()->addWidget(_card);
        } else {
            _card->setClosure(reference, own);
        }
        _noClosure->hide();
    } else {
        if (_card) {
            // Hidden at once because deleteLater() waits for the event loop; until then the old
            // card would still show beside the "no closure" label. The null pointer makes the next
            // open closure get a fresh card.
            _card->hide();
            _card->deleteLater();
            _card = nullptr;
        }
        _noClosure->show();
    }
    _recent->setClosures(register_.closures);

    // The whole page waits for the closing: the tabs too.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) child->setEnabled(!closing);
    if (closing) {
        // _top owns its effect and deletes the old one when given another, so repeated rebuilds
        // during a closing do not dim it twice, and nullptr clears it.
        auto* dim = new QGraphicsOpacityEffect(_top);
        dim->setOpacity(0.5);
        _top->setGraphicsEffect(dim);
    } else {
        _top->setGraphicsEffect(nullptr);
    }
    _closingNote->setVisible(closing);
    // Needed even without a resize, since the right to see the history or the visibility of the
    // note may have changed.
    placeBody();
}

void FiscalClosureScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBody();
}

// The width compared with kWide is the body's, without the page's margins: a page 1448 wide leaves
// 1400 and counts as wide.
void FiscalClosureScreen::placeBody() {
    const int width = _body->width();
    const int height = _body->height();
    const RegisterBodyLayout layout = registerBodyLayout(width, height, _maySeeHistory);
    _top->setGeometry(0, 0, width, layout.topHeight);
    // The recent closures start 24 below the top area: with a height of 1000, the top takes 700
    // and they get 276. The max keeps a very low window from giving a negative height.
    const int restTop = layout.topHeight + 24;
    const int rest = std::max(0, height - restTop);
    _recent->setVisible(layout.showRecent);
    if (layout.showRecent) _recent->setGeometry(0, restTop, width, rest);
    _hiddenNote->setVisible(layout.showHiddenNote);
    if (layout.showHiddenNote)
        _hiddenNote->setGeometry(0, layout.topHeight, width, std::max(0, height - layout.topHeight));
    // Centred on the top area and not on the whole body: in 1400 by 700, a note of 300 by 100 goes
    // to (550, 300). raise() keeps it above its siblings.
    if (_closingNote->isVisible()) {
        const QSize size = _closingNote->sizeHint();
        _closingNote->setGeometry((width - size.width()) / 2, (layout.topHeight - size.height()) / 2, size.width(),
                                  size.height());
        _closingNote->raise();
    }
}

#include "moc_fiscal_closure_screen.cpp"
