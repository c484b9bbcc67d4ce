/*
 * Shows a fixed set of movement rows through one chosen filter. A chip click goes to setFilter(),
 * which stores the filter, brings the chips in line and calls fill(); fill() derives _shown from
 * _rows and resets the paged column, or shows a text when nothing matches. _rows stays whole
 * throughout, so each filter starts from the full set. show() opens the dialog and its task ends
 * when the wait for the dialog does.
 */
#include "presentation/screens/register/closure_movements/closure_movements_modal.h"

#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/register/closure_movements/closure_movements.h"
#include "presentation/screens/register/closure_movements/movement_item.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/paged_column.h"
#include "presentation/widgets/common/text_style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These strings are the chip texts, the ends of the chips' object names and the filter values
// passed to filterClosureMovementRows(). A changed text therefore has to match there too, and one
// entry has to equal the initial _filter, or no chip starts checked.
const QStringList kFilters = {QStringLiteral("Todos"), QStringLiteral("Ventas"), QStringLiteral("Ingresos"),
                              QStringLiteral("Retiros")};
}  // namespace

// The rows are moved into _rows, and fill() runs last because it needs _list, _paged and _empty.
ClosureMovementsModal::ClosureMovementsModal(const RegisterScreenDeps& deps, std::vector<ClosureMovementRow> rows,
                                             QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _rows(std::move(rows)) {
    setObjectName(QStringLiteral("closureMovementsModal"));
    setMaximumSize(kMaxWidth, kMaxHeight);
    setMinimumWidth(460);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 20, 20);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Detalle de Movimientos"), this);
    setTextStyle(title, 20, QFont::Bold, AppTone::onSurface);
    head->addWidget(title, 1);
    QToolButton* close = dialogCloseButton(this, QStringLiteral("closureMovementsModalClose"), look::muted(this), 22);
    close->setCursor(Qt::PointingHandCursor);
    head->addWidget(close);
    column->addLayout(head);

    auto* filterLabel = new QLabel(QStringLiteral("Filtrar por tipo:"), this);
    setTextStyle(filterLabel, 13, QFont::DemiBold, AppTone::muted);
    column->addWidget(filterLabel);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto* group = new QButtonGroup(this);
    // Checking one chip unchecks the others, and a click on the checked chip leaves it checked, so
    // there is always a filter on view.
    group->setExclusive(true);
    // HexArgb keeps the alpha in the colour's name; a plain name() would drop it and turn the
    // light tint of a checked chip into the solid primary colour. %4 fills both the border and the
    // text of that state.
    const QString chipStyle =
        QStringLiteral(
            "QPushButton { border: 1px solid %1; border-radius: 16px; padding: 6px 14px; background: transparent; "
            "color: %2; } QPushButton:checked { background: %3; border-color: %4; color: %4; "
            "font-weight: 600; }")
            .arg(look::border(this).name(QColor::HexArgb), look::onSurface(this).name(),
                 look::withOpacity(look::primary(this), 0.14).name(QColor::HexArgb), look::primary(this).name());
    for (const QString& name : kFilters) {
        auto* chip = new QPushButton(name, this);
        chip->setObjectName(QStringLiteral("closureMovementsFilter:") + name);
        chip->setCheckable(true);
        chip->setFixedHeight(34);
        chip->setChecked(name == _filter);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(chipStyle);
        group->addButton(chip);
        // clicked comes from the user's clicks and not from setChecked(), so setFilter() can set
        // the chips without calling itself again.
        connect(chip, &QPushButton::clicked, this, [this, name] { setFilter(name); });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("closureMovementsModalList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    _list = new QWidget(scroll);
    _listColumn = new QVBoxLayout(_list);
    _listColumn->setContentsMargins(0, 0, 6, 0);
    _listColumn->setSpacing(8);
    scroll->setWidget(_list);
    _paged = new PagedColumn(scroll, _listColumn, ClosureMovements::kRowPage);
    column->addWidget(scroll, 1);
    _empty = new QLabel(QStringLiteral("No hay movimientos en esta categoría"), this);
    _empty->setObjectName(QStringLiteral("closureMovementsModalEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    setTextStyle(_empty, 15, QFont::Normal, AppTone::muted);
    column->addWidget(_empty);
    fill();
}

// A name that is not in kFilters changes nothing. The chips are set here as well as by the click,
// so a call from code leaves the matching one checked.
void ClosureMovementsModal::setFilter(const QString& filter) {
    if (!kFilters.contains(filter)) return;
    _filter = filter;
    // The search also reaches push buttons deeper in the dialog, so the object name prefix picks
    // out the chips.
    for (auto* chip : findChildren<QPushButton*>())
        if (chip->objectName().startsWith(QLatin1String("closureMovementsFilter:")))
            chip->setChecked(chip->text() == filter);
    fill();
}

void ClosureMovementsModal::fill() {
    // _shown is a member because the builder below reads it by index after fill() has returned,
    // when further rows are built. It must be replaced before the reset, so that indexes and rows
    // belong together.
    _shown = shownRows();
    _paged->reset(int(_shown.size()), [this](int index) {
        return new MovementItem(_deps, _shown[std::size_t(index)], MovementItemVariant::dialog, _list);
    });
    _empty->setVisible(_shown.empty());
    // setWidget() made _list a child of the scroll area's viewport, so two steps up is the scroll
    // area itself. Hiding it leaves its space to the empty text.
    _list->parentWidget()->parentWidget()->setVisible(!_shown.empty());
}

// The parameters are taken by value so that they live in the coroutine until the dialog has
// closed. The factory refers to them and moves rows out, so it can build only one dialog with the
// rows in it.
QCoro::Task<void> ClosureMovementsModal::show(QWidget* context, RegisterScreenDeps deps,
                                              std::vector<ClosureMovementRow> rows) {
    QCoro::Task<void> shown =
        DialogHost::openAndWait(context, [&deps, &rows] { return new ClosureMovementsModal(deps, std::move(rows)); });
    co_await std::move(shown);
}

#include "moc_closure_movements_modal.cpp"
