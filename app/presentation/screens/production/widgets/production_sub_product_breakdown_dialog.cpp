/*
 * Lets the user set a quantity for each sub-product and shows their sum. The values vector is the
 * state, and the cells vector runs parallel to it, with the same index meaning the same
 * sub-product in both. A tap on a step button changes one value, then showValue() repaints that
 * cell, the total and the confirm button. Confirming writes the chosen values into an answer
 * object shared with the caller and only then closes the layer. The grid changes between one and
 * two columns as the dialog is resized.
 */
#include "presentation/screens/production/widgets/production_sub_product_breakdown_dialog.h"

#include "core/design/app_tone.h"
#include "domain/production/production_calibration.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/screens/production/widgets/production_dialog_rules.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace production_dialogs;

namespace {

// Width the cells must exceed, without the dialog's side margins, to stand in two columns.
constexpr int kTwoColumnsFrom = 460;

QToolButton* stepButton(const QString& icon, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon, look::primary(parent)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(34, 34);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The values are ready before the body runs, because the loop makes one cell for each of them. The
// answer is shared with whoever opened the dialog and stays untouched unless confirm() fills it.
ProductionSubProductBreakdownDialog::ProductionSubProductBreakdownDialog(
    bool allowFraction, const QString& productName, const QStringList& names,
    const std::optional<SubProductBreakdown>& initialBreakdown,
    std::shared_ptr<std::optional<SubProductBreakdown>> answer, QWidget* parent)
    : SurfacePanel(16, parent),
      _step(quantityStep(allowFraction)),
      _values(openingBreakdown(names, initialBreakdown)),
      _answer(std::move(answer)) {
    setObjectName(QStringLiteral("productionBreakdownDialog"));
    setMaximumWidth(560);
    setMinimumWidth(320);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(14);

    auto* title = new QLabel(productName, this);
    title->setObjectName(QStringLiteral("productionBreakdownTitle"));
    title->setWordWrap(true);
    auto* subtitle = new QLabel(QStringLiteral("Ajustá la cantidad de cada sub-producto"), this);
    column->addLayout(productionDialogHeader(this, QStringLiteral("bakery_dining"), title, subtitle,
                                             QStringLiteral("productionBreakdownClose")));

    auto* cells = new QWidget(this);
    _grid = new QGridLayout(cells);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(12);
    for (int i = 0; i < int(_values.size()); ++i) {
        auto* frame = new QFrame(cells);
        // The index makes the name unique, and showValue() uses that name as its style selector.
        frame->setObjectName(QStringLiteral("productionBreakdownCell%1").arg(i));
        frame->setFixedHeight(84);
        auto* line = new QHBoxLayout(frame);
        line->setContentsMargins(12, 8, 8, 8);
        auto* name = new QLabel(capitalizeFirst(_values[std::size_t(i)].first), frame);
        name->setWordWrap(true);
        // Leaves room for two lines of text plus 2 pixels, so a wrapped name fits the fixed height
        // of the cell; a longer one is cut off.
        name->setMaximumHeight(2 * name->fontMetrics().lineSpacing() + 2);
        line->addWidget(name, 1);
        auto* minus = stepButton(QStringLiteral("remove"), QStringLiteral("productionBreakdownMinus%1").arg(i), frame);
        auto* value = new QLabel(frame);
        value->setObjectName(QStringLiteral("productionBreakdownValue%1").arg(i));
        value->setMinimumWidth(36);
        value->setAlignment(Qt::AlignCenter);
        value->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
        auto* plus = stepButton(QStringLiteral("add"), QStringLiteral("productionBreakdownPlus%1").arg(i), frame);
        // The index is captured by value. It stays right because values are only changed in place
        // afterwards, never added, removed or reordered.
        connect(minus, &QToolButton::clicked, this, [this, i] { step(i, false); });
        connect(plus, &QToolButton::clicked, this, [this, i] { step(i, true); });
        line->addWidget(minus);
        line->addWidget(value);
        line->addWidget(plus);
        // Appended in loop order, which keeps _cells aligned with _values.
        _cells.push_back({frame, value});
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(cells);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Grows with the number of cells up to a cap of 288: one cell gives 96, three give 264, and
    // four would give 348 but get 288. Beyond that the area scrolls, unless the dialog has height
    // to spare.
    scroll->setMinimumHeight(std::min<int>(84 * int(_values.size()) + 12, 96 * 3));
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    auto* totalLabel = new QLabel(QStringLiteral("Total"), this);
    setAppTone(totalLabel, AppTone::muted);
    _total = new QLabel(this);
    _total->setObjectName(QStringLiteral("productionBreakdownTotal"));
    _total->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    footer->addWidget(totalLabel);
    footer->addWidget(_total);
    footer->addStretch(1);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("productionBreakdownCancel"));
    _confirm = new AppButton(
        QStringLiteral("Confirmar"), [this] { confirm(); }, AppButtonVariant::primary, {}, this);
    _confirm->setObjectName(QStringLiteral("productionBreakdownConfirm"));
    footer->addWidget(cancel);
    footer->addWidget(_confirm);
    column->addLayout(footer);

    // Has to come after the total label and the confirm button are created, because showValue()
    // writes to both.
    for (int i = 0; i < int(_values.size()); ++i) showValue(i);
    placeCells();
}

// Brings one cell in line with its value, and also the total and the confirm button, since a
// change in any cell affects them. Confirming is enabled only while the total is above 0.
void ProductionSubProductBreakdownDialog::showValue(int index) {
    const double value = _values[std::size_t(index)].second;
    Cell& cell = _cells[std::size_t(index)];
    cell.value->setText(breakdownValueText(value));
    const QColor primary = look::primary(this);
    // The rule names the frame by its object name because QLabel derives from QFrame: a plain
    // QFrame selector would draw the border around the labels inside the cell as well.
    cell.frame->setStyleSheet(
        value > 0
            ? QStringLiteral("QFrame#%1 { border: 1.5px solid %2; border-radius: 12px; background: %3; }")
                  .arg(cell.frame->objectName(), primary.name(), look::withOpacity(primary, 0.10).name(QColor::HexArgb))
            : QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 12px; }")
                  .arg(cell.frame->objectName(), look::border(this).name(QColor::HexArgb)));
    cell.frame->setProperty("highlighted", value > 0);
    const double total = breakdownTotal(_values);
    _total->setText(breakdownValueText(total));
    _confirm->setEnabled(total > 0);
}

// An index out of range is ignored, which matters because the method is public. When
// stepBreakdownValue gives no value, nothing changes and nothing is repainted.
void ProductionSubProductBreakdownDialog::step(int index, bool up) {
    if (index < 0 || index >= int(_values.size())) return;
    const std::optional<double> next = stepBreakdownValue(_values[std::size_t(index)].second, _step, up);
    if (!next) return;
    _values[std::size_t(index)].second = *next;
    showValue(index);
}

// Checks the total again because this can be called directly, without going through the button
// that showValue() disables.
void ProductionSubProductBreakdownDialog::confirm() {
    if (breakdownTotal(_values) <= 0) return;
    *_answer = confirmedBreakdown(_values);
    // The breakdown is already in the shared answer at this point; the layer itself carries only
    // true. Closing first could let the waiting side look at an answer that is still empty.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// Puts cell i at row i / columns and column i % columns. With two columns, cells 0, 1 and 2 go to
// (0,0), (0,1) and (1,0).
void ProductionSubProductBreakdownDialog::placeCells() {
    // The 40 is the left and right margin of the dialog, 20 each. A width of 500 leaves exactly
    // 460 and gives one column; 501 gives two.
    const int columns = width() - 40 > kTwoColumnsFrom ? 2 : 1;
    // Most resizes keep the column count and stop here. The count starts at 0, so the first call
    // from the constructor does place the cells.
    if (columns == _columns) return;
    _columns = columns;
    // This only takes the frame out of the layout. It remains a child of the cells widget and is
    // added again below at its new position.
    for (const Cell& cell : _cells) _grid->removeWidget(cell.frame);
    for (int i = 0; i < int(_cells.size()); ++i)
        _grid->addWidget(_cells[std::size_t(i)].frame, i / columns, i % columns);
}

void ProductionSubProductBreakdownDialog::resizeEvent(QResizeEvent* event) {
    SurfacePanel::resizeEvent(event);
    placeCells();
}

// Returns what confirm() stored. The initial breakdown is a by-value parameter and so lives in the
// coroutine itself, whereas the product name and the sub-product list are references the caller
// must keep alive until the dialog is built.
QCoro::Task<std::optional<SubProductBreakdown>> showProductionSubProductBreakdownDialog(
    QWidget* context, bool allowFraction, const QString& productName, const QStringList& subProducts,
    std::optional<SubProductBreakdown> initialBreakdown) {
    DialogOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    QCoro::Task<std::optional<SubProductBreakdown>> shown = DialogHost::askThrough<SubProductBreakdown>(
        context,
        [allowFraction, &productName, &subProducts,
         &initialBreakdown](const std::shared_ptr<std::optional<SubProductBreakdown>>& answer) {
            return new ProductionSubProductBreakdownDialog(allowFraction, productName, subProducts, initialBreakdown,
                                                           answer);
        },
        options);
    co_return co_await std::move(shown);
}

#include "moc_production_sub_product_breakdown_dialog.cpp"
