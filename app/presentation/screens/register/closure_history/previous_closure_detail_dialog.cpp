/*
 * Shows one closure in a dialog with two tabs, a summary and its shifts, and can print it again.
 * The summary first appears as a placeholder; the queued load then calls readRows, which leaves
 * its outcome in _rows and _error, and rebuildSummary draws from those two. reprint goes through
 * the same read and redraw before it prints, so the decision rests on fresh rows. The shifts tab
 * is created when first selected.
 */
#include "presentation/screens/register/closure_history/previous_closure_detail_dialog.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closure_history/closure_reprinter.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_info.h"
#include "presentation/screens/register/closure_history/previous_closure_detail_table.h"
#include "presentation/screens/register/closure_history/previous_closure_movements.h"
#include "presentation/screens/register/closure_history/previous_closure_shifts_tab.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Empties the column for a redraw. Deleting a layout item does not delete its widget, so widgets
// are released separately, or the old ones would stay visible under the summary. It goes one
// nested layout deep, which is enough for the single row of panels rebuildSummary adds.
void clear(QVBoxLayout* column) {
    while (column->count() > 0) {
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* widget = item->widget()) widget->deleteLater();
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                if (QWidget* widget = child->widget()) widget->deleteLater();
                delete child;
            }
        }
        delete item;
    }
}

// A height of 0 sets no fixed height, so the box can fill whatever stretch its layout gives it.
QWidget* busy(int height, QWidget* parent) {
    auto* box = new QWidget(parent);
    if (height > 0) box->setFixedHeight(height);
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    column->addWidget(new BusyIndicator(32, box), 0, Qt::AlignCenter);
    column->addStretch();
    return box;
}

}  // namespace

PreviousClosureDetailDialog::PreviousClosureDetailDialog(const RegisterScreenDeps& deps, FiscalClosureModel closure,
                                                         QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _closure(std::move(closure)) {
    setObjectName(QStringLiteral("PreviousClosureDetailDialog"));
    setShadow(Shadow::elevated);
    setMinimumSize(600, 420);
    setMaximumSize(900, 900);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 18);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(wrappedText(QStringLiteral("Detalle Cierre #%1").arg(_closure.id), 20, 700, AppTone::onSurface, this,
                               "closureDetailTitle"));
    top->addStretch(1);
    // Captures by reference, which holds because it is called only inside this constructor. The
    // click handler outlives it and therefore copies the index.
    auto tab = [&](const char* name, const QString& label, int index) {
        auto* button = new QPushButton(label, this);
        button->setObjectName(QLatin1String(name));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(36);
        connect(button, &QPushButton::clicked, this, [this, index] { selectTab(index); });
        top->addWidget(button);
        return button;
    };
    // The indexes 0 and 1 must match the order in which the two pages are added to _pages below.
    _summaryTab = tab("closureDetailSummaryTab", QStringLiteral("  Resumen Global  "), 0);
    _shiftsTabButton = tab("closureDetailShiftsTab", QStringLiteral("  Turnos Asociados  "), 1);
    column->addLayout(top);
    column->addWidget(dividerLine(this));

    _pages = new QStackedWidget(this);
    _summary = new QWidget(_pages);
    _summaryColumn = new QVBoxLayout(_summary);
    _summaryColumn->setContentsMargins(0, 0, 0, 0);
    _summaryColumn->setSpacing(14);
    _pages->addWidget(_summary);
    _shiftsPage = new QWidget(_pages);
    auto* shiftsColumn = new QVBoxLayout(_shiftsPage);
    shiftsColumn->setContentsMargins(0, 0, 0, 0);
    _pages->addWidget(_shiftsPage);
    column->addWidget(_pages, 1);
    column->addWidget(dividerLine(this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setObjectName(QStringLiteral("closureDetailClose"));
    close->setCursor(Qt::PointingHandCursor);
    close->setMinimumHeight(40);
    close->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                                        "border-radius: 10px; padding: 0 18px; font-weight: 600; }")
                             .arg(look::primary(this).name(), look::border(this).name(QColor::HexArgb)));
    // Looks the layer up at the click, when the dialog is already placed in it; with no layer
    // found, the button does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
    });
    buttons->addWidget(close);
    auto* again = new QPushButton(AppIcons::icon(QStringLiteral("print"), look::onPrimary(this)),
                                  QStringLiteral("Reimprimir"), this);
    again->setObjectName(QStringLiteral("closureDetailReprint"));
    again->setCursor(Qt::PointingHandCursor);
    again->setMinimumHeight(40);
    again->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; "
                                        "padding: 0 18px; font-weight: 700; }")
                             .arg(look::onPrimary(this).name(), look::primary(this).name()));
    // The returned task is dropped. A QCoro task starts running at the call and goes on without
    // its handle, so the click handler need not wait.
    connect(again, &QPushButton::clicked, this, [this] { reprint(); });
    buttons->addWidget(again);
    column->addLayout(buttons);

    // Needs the stack and both tab buttons, since it sets the page and restyles the buttons.
    selectTab(0);
    rebuildSummary();
    // The first read comes after the first frame, as the history's own does.
    QMetaObject::invokeMethod(this, &PreviousClosureDetailDialog::load, Qt::QueuedConnection);
}

void PreviousClosureDetailDialog::selectTab(int tab) {
    // Any value other than 1 selects the summary, so the index is always one of the two pages.
    _tab = tab == 1 ? 1 : 0;
    _pages->setCurrentIndex(_tab);
    // Made on the first visit and kept, so switching back and forth reuses the same widget.
    if (_tab == 1 && !_shiftsTab) {
        _shiftsTab = new PreviousClosureShiftsTab(_deps, _closure.id, _shiftsPage);
        _shiftsPage->layout()->addWidget(_shiftsTab);
    }
    const QColor primary = look::primary(this);
    for (QPushButton* button : {_summaryTab, _shiftsTabButton}) {
        // True when both sides agree. With _tab at 1, the shifts button gives false == false and
        // is selected, while the summary button gives true == false and is not.
        const bool selected = (button == _summaryTab) == (_tab == 0);
        button->setStyleSheet(selected
                                  ? QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                   "border-bottom: 3px solid %1; font-weight: 700; font-size: 14px; }")
                                        .arg(primary.name())
                                  : QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                   "border-bottom: 1px solid %2; font-size: 14px; }")
                                        .arg(look::muted(this).name(), look::border(this).name(QColor::HexArgb)));
    }
}

// Ignores the result of readRows because rebuildSummary tells success from failure by whether
// _rows is set.
void PreviousClosureDetailDialog::load() {
    readRows();
    _loading = false;
    rebuildSummary();
}

// Three outcomes are kept apart: _rows unset with _error filled means the read failed, an empty
// _rows means the closure has no rows, and otherwise _rows holds them. The state is read straight
// after loadDetails, so this relies on the load being finished when that call returns.
bool PreviousClosureDetailDialog::readRows() {
    FiscalClosureDetailNotifier& details = _deps.fiscalClosureDetails.get();
    details.loadDetails(_closure.id);
    const FiscalClosureDetailState& state = details.state();
    if (state.error) {
        _rows.reset();
        _error = *state.error;
        return false;
    }
    // The notifier is shared with the history page, which loads rows for many closures, so only
    // those with this closure's id are taken.
    std::vector<FiscalClosureDetailModel> own;
    for (const FiscalClosureDetailModel& row : state.details)
        if (row.closureId == _closure.id) own.push_back(row);
    _rows = std::move(own);
    _error.clear();
    return true;
}

// Replaces the whole summary at each call instead of updating it, so _loading, _rows and _error
// must be set beforehand.
void PreviousClosureDetailDialog::rebuildSummary() {
    clear(_summaryColumn);
    if (_loading) {
        _summaryColumn->addWidget(busy(100, _summary));
        _summaryColumn->addWidget(busy(0, _summary), 1);
        return;
    }
    // Gives the reference below something lasting to bind to when _rows is unset. The info block
    // is then still drawn, with no rows.
    static const std::vector<FiscalClosureDetailModel> none;
    const std::vector<FiscalClosureDetailModel>& rows = _rows ? *_rows : none;
    _summaryColumn->addWidget(new PreviousClosureDetailInfo(_deps, _closure, rows, _summary));
    _summaryColumn->addWidget(dividerLine(_summary));
    auto* lower = new QHBoxLayout;
    lower->setSpacing(20);
    if (_rows) {
        lower->addWidget(new PreviousClosureDetailTable(_deps, rows, _summary), 3);
    } else {
        QLabel* failed = wrappedText(QStringLiteral("Error al cargar el detalle: ") + _error, 14, 500, AppTone::error,
                                     _summary, "closureDetailError");
        failed->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        lower->addWidget(failed, 3);
    }
    // Added whether or not the rows could be read, so a failed read costs only the table's place.
    lower->addWidget(new PreviousClosureMovementsPanel(_deps, _closure.id, _summary), 2);
    _summaryColumn->addLayout(lower, 1);
}

// The steps before the await run within the click itself: the notice, the new read and the redraw.
// A failed read therefore shows its error in the summary and ends the task there.
QCoro::Task<void> PreviousClosureDetailDialog::reprint() {
    ToastOptions message;
    message.kind = ToastKind::info;
    Toast::showMessage(this, QStringLiteral("Reimprimiendo cierre..."), message);
    const bool read = readRows();
    // The button can be pressed before the queued load has run, so the placeholder is ended here
    // as well.
    _loading = false;
    rebuildSummary();
    // Only this closure's own rows decide: none, or an unreadable count, prints nothing.
    if (!read || _rows->empty()) co_return;
    const qint64 closureId = _closure.id;
    ClosureReprinter& reprinter = _deps.closureReprinter.get();
    QCoro::Task<void> printed = reprinter.reprint(closureId, this);
    // Nothing in this body uses a member after the await, so the body itself does not need the
    // dialog to exist once printing ends.
    co_await std::move(printed);
}

// The factory captures deps and closure by reference, so it has to run before this function
// returns. The dialog takes the closure by value and so does not depend on the card it came from.
void showPreviousClosureDetailDialog(QWidget* context, const RegisterScreenDeps& deps,
                                     const FiscalClosureModel& closure) {
    DialogOptions options;
    // An alpha of 128 out of 255 darkens the page behind by about half.
    options.barrierColor = QColor(0, 0, 0, 128);
    options.barrierDismissible = true;
    DialogHost::openOver(
        context, [&deps, &closure] { return new PreviousClosureDetailDialog(deps, closure); }, options);
}

#include "moc_previous_closure_detail_dialog.cpp"
