#include "presentation/screens/register/closure_movements/closure_movements.h"

#include "core/providers/provider_ref.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closure_movements/closure_movements_modal.h"
#include "presentation/screens/register/closure_movements/movement_item.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/paged_column.h"
#include "presentation/widgets/common/text_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// rebuild() writes to _title, _seeAll, _stack and _paged, so the constructor calls it last, once
// all of them exist. Later runs come from the callback given to ProviderRef.
ClosureMovements::ClosureMovements(const RegisterScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("closureMovements"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("closureMovementsTitle"));
    setTextStyle(_title, 18, QFont::Bold, AppTone::onSurface);
    head->addWidget(_title, 1);
    _seeAll = new QPushButton(QStringLiteral("Ver todos"), this);
    _seeAll->setObjectName(QStringLiteral("closureMovementsSeeAll"));
    _seeAll->setFlat(true);
    _seeAll->setCursor(Qt::PointingHandCursor);
    _seeAll->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; background: transparent; "
                       "padding: 4px 8px; }")
            .arg(look::primary(this).name()));
    // show() takes the rows by value, so the dialog keeps its own copy while this panel goes on
    // rebuilding. The returned task is dropped here, since a QCoro task starts running without
    // being awaited.
    connect(_seeAll, &QPushButton::clicked, this, [this] { ClosureMovementsModal::show(this, _deps, _rows); });
    head->addWidget(_seeAll);
    column->addLayout(head);

    _stack = new QStackedWidget(this);
    _scroll = new QScrollArea(_stack);
    _scroll->setObjectName(QStringLiteral("closureMovementsList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Touch and mouse drags scroll the list, as on the till's screen.
    QScroller::grabGesture(_scroll->viewport(), QScroller::LeftMouseButtonGesture);
    _list = new QWidget(_scroll);
    _listColumn = new QVBoxLayout(_list);
    _listColumn->setContentsMargins(0, 0, 6, 0);
    _listColumn->setSpacing(10);
    _scroll->setWidget(_list);
    // A day of thousands of sales builds the rows a screen at a time.
    _paged = new PagedColumn(_scroll, _listColumn, kRowPage);
    _stack->addWidget(_scroll);
    _empty = new QLabel(QStringLiteral("Sin movimientos"), _stack);
    _empty->setObjectName(QStringLiteral("closureMovementsEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    setTextStyle(_empty, 15, QFont::Normal, AppTone::muted);
    _stack->addWidget(_empty);
    column->addWidget(_stack, 1);
    rebuild();
}

// _ref goes first, while the child widgets still exist; the QWidget base destroys those only after
// this body. Its callback captures this and must not outlive the panel.
ClosureMovements::~ClosureMovements() { delete _ref; }

QString ClosureMovements::title() const { return _title->text(); }

void ClosureMovements::rebuild() {
    // All five providers are watched before any branch or return, so each run covers the same set
    // whatever the states hold.
    const FiscalClosureState& closures = _ref->watch(_deps.fiscalClosures).state();
    const auto& invoices = _ref->watch(_deps.todayInvoices).state();
    const auto& movements = _ref->watch(_deps.cashMovements).state();
    const GeneralSettingsModel* settings = _ref->watch(_deps.generalSettings).state().value();
    const auto& shift = _ref->watch(_deps.currentWorkShift).state();

    // Loads the movements once for each newly seen closure. An empty _loadedClosure differs from
    // any id, so the first open closure always loads. With 7 stored, further rebuilds for closure
    // 7 skip this, and closure 8 loads again. The id is stored before the timer fires, so a
    // rebuild in between does not queue a second load.
    if (closures.openClosure && closures.openClosure->id != _loadedClosure) {
        _loadedClosure = closures.openClosure->id;
        // Never during a build: the load publishes, which rebuilds.
        QTimer::singleShot(0, this, [this, id = *_loadedClosure] { _deps.cashMovements.get().loadMovements(id); });
    }

    ClosureMovementInputs inputs;
    inputs.openClosure = closures.openClosure;
    // Settings that have no value yet count as shifts switched off.
    inputs.shiftsEnabled = settings && settings->enableShifts;
    if (shift.value()) inputs.currentShift = *shift.value();
    // A provider whose state is not data gives a null list here, for invoices and movements alike.
    // The title is still set and the rows are still built in that case.
    inputs.invoices = invoices.isData() ? invoices.value() : nullptr;
    inputs.movements = movements.isData() ? movements.value() : nullptr;
    std::vector<ClosureMovementRow> rows = buildClosureMovementRows(inputs);
    _title->setText(inputs.isShiftMode() ? QStringLiteral("Movimientos (Turno)")
                                         : QStringLiteral("Movimientos Globales"));
    // Equal rows keep the items already built. _filled lets the first run through even when there
    // are no rows, because an empty result would equal the initial _rows and the empty text would
    // never be chosen. The title is set above this return, as it can change while the rows stay
    // the same.
    if (_filled && rows == _rows) return;
    _rows = std::move(rows);
    fill();
}

void ClosureMovements::fill() {
    // Read before setCurrentWidget() below, which would overwrite the answer.
    const bool wasEmpty = _stack->currentWidget() == _empty;
    // The builder looks rows up in _rows by index whenever the column asks for more, so _rows must
    // be replaced before the reset and must not change without one.
    _paged->reset(int(_rows.size()), [this](int index) {
        return new MovementItem(_deps, _rows[std::size_t(index)], MovementItemVariant::panel, _list);
    });
    _seeAll->setVisible(!_rows.empty());
    QWidget* next = _rows.empty() ? static_cast<QWidget*>(_empty) : _scroll;
    // True only when the page really changes after the first fill. Going from 3 rows to none,
    // wasEmpty is false and the list is now empty, so it fades; going from 3 rows to 5 it does
    // not.
    const bool switched = _filled && (wasEmpty != _rows.empty());
    _stack->setCurrentWidget(next);
    _filled = true;
    if (!switched) return;
    // The list and the empty text fade into each other.
    auto* fade = new QGraphicsOpacityEffect(next);
    next->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", next);
    animation->setDuration(250);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Clearing the effect makes Qt delete it, and the page paints directly again instead of
    // through an effect at full opacity.
    connect(animation, &QPropertyAnimation::finished, next, [next] { next->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_closure_movements.cpp"
