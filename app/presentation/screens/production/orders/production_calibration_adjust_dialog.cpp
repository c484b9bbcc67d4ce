/*
 * Lets the user correct the coefficients behind an order's products and stores the outcome as a
 * new calibration version. Nothing is editable until the active calibration contains the order's
 * mass type; then the starting coefficients are copied once into _start and _working. The plus and
 * minus buttons and the automatic sharing change only _working, and refresh redraws the dialog by
 * comparing it with _start. Saving applies both sets to the calibration active at that moment and
 * closes with true, while "Ahora no" closes with false.
 */
#include "presentation/screens/production/orders/production_calibration_adjust_dialog.h"

#include "core/app_error.h"
#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/orders/production_review_rules.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace production_orders;

namespace {

QToolButton* roundStep(const QString& icon, const QColor& color, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon, color));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    // A radius of 18 is half the fixed side of 36, which makes the button a circle. The colours
    // are written with their alpha channel, as the plain name would lose the opacity.
    button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 18px; background: %2; }")
                              .arg(look::withOpacity(color, 0.4).name(QColor::HexArgb),
                                   look::withOpacity(color, 0.08).name(QColor::HexArgb)));
    return button;
}

// Returns the value label for refresh to fill. The optional row argument hands back the whole
// line, so that a caller can hide the caption together with its value.
QLabel* summaryRow(const QString& label, const QString& name, QWidget* parent, QVBoxLayout* into,
                   QWidget** row = nullptr) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, line), 1);
    auto* value = new QLabel(line);
    value->setObjectName(name);
    value->setStyleSheet(QStringLiteral("font-weight: 600;"));
    layout->addWidget(value);
    into->addWidget(line);
    if (row) *row = line;
    return value;
}

}  // namespace

// The order and the outcome are moved into the members, so the body must read _order and _outcome
// and not the parameters.
ProductionCalibrationAdjustDialog::ProductionCalibrationAdjustDialog(const ProductionScreenDeps& deps,
                                                                     std::optional<double> amount,
                                                                     ProductionOrderWithItems order, QString outcome,
                                                                     QWidget* parent)
    : SurfacePanel(16, parent), _deps(deps), _amount(amount), _order(std::move(order)), _outcome(std::move(outcome)) {
    setObjectName(QStringLiteral("productionCalibrationAdjustDialog"));
    setFixedWidth(460);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Ajustar calibración"), this);
    _massName = new QLabel(this);
    _massName->setObjectName(QStringLiteral("adjustMassName"));
    column->addLayout(productionDialogHeader(this, QStringLiteral("tune"), title, _massName,
                                             QStringLiteral("adjustCalibrationClose")));
    // The header's close button is one more way of saying "Ahora no".
    if (auto* close = findChild<QToolButton*>(QStringLiteral("adjustCalibrationClose"))) close->hide();

    // Holds everything but the header and the actions, so that rebuild can hide it in one call
    // while the calibration is awaited.
    _content = new QWidget(this);
    auto* content = new QVBoxLayout(_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    // Only "sobro" takes the warning tint; every other outcome is shown in the error tint.
    const bool leftover = _outcome == QLatin1String("sobro");
    auto* message = new QLabel(adjustMessage(_outcome, _amount), _content);
    message->setObjectName(QStringLiteral("adjustMessage"));
    message->setWordWrap(true);
    const QColor tint = leftover ? look::warning(this) : look::error(this);
    message->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 10px; padding: 10px;")
                               .arg(look::withOpacity(tint, 0.12).name(QColor::HexArgb),
                                    look::withOpacity(tint, 0.5).name(QColor::HexArgb)));
    content->addWidget(message);

    _scroll = new QScrollArea(_content);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(_scroll);
    _stepperRows = new QVBoxLayout(rows);
    _stepperRows->setContentsMargins(0, 0, 0, 0);
    _stepperRows->setSpacing(8);
    _scroll->setWidget(rows);
    content->addWidget(_scroll);

    auto* summary = new SurfacePanel(12, _content);
    summary->setFill([this](const AppTheme&) { return look::withOpacity(look::primary(this), 0.06); });
    auto* lines = new QVBoxLayout(summary);
    lines->setContentsMargins(14, 10, 14, 10);
    lines->setSpacing(6);
    _currentKg = summaryRow(QStringLiteral("Este pedido con la calibración actual"), QStringLiteral("adjustCurrentKg"),
                            summary, lines);
    _neededKg = summaryRow(QStringLiteral("Lo que hacía falta (aprox.)"), QStringLiteral("adjustNeededKg"), summary,
                           lines, &_neededRow);
    _adjustedKg = summaryRow(QStringLiteral("Con los ajustes"), QStringLiteral("adjustAdjustedKg"), summary, lines);
    _adjustedKg->setStyleSheet(QStringLiteral("font-weight: 800; color: %1;").arg(look::primary(this).name()));
    _suggest = new QPushButton(QStringLiteral("Repartir automáticamente"), summary);
    _suggest->setObjectName(QStringLiteral("adjustSuggest"));
    _suggest->setProperty("appButton", QStringLiteral("text"));
    _suggest->setIcon(AppIcons::icon(QStringLiteral("auto_fix_high"), look::primary(this)));
    _suggest->setCursor(Qt::PointingHandCursor);
    connect(_suggest, &QPushButton::clicked, this, [this] { suggest(); });
    lines->addWidget(_suggest, 0, Qt::AlignRight);
    content->addWidget(summary);
    column->addWidget(_content, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _busy = new BusyIndicator(28, this);
    _busy->setObjectName(QStringLiteral("adjustBusy"));
    actions->addWidget(_busy, 0, Qt::AlignVCenter);
    _later = new AppButton(
        QStringLiteral("Ahora no"),
        [this] {
            // Outside a dialog layer there is nothing to close and the click does nothing.
            if (auto* layer = DialogLayer::of(this)) layer->close(false);
        },
        AppButtonVariant::secondary, {}, this);
    _later->setObjectName(QStringLiteral("adjustLater"));
    _save = new AppButton(
        QStringLiteral("Guardar calibración"), [this] { save(); }, AppButtonVariant::primary, {}, this);
    _save->setObjectName(QStringLiteral("adjustSave"));
    actions->addWidget(_later, 1);
    actions->addWidget(_save, 1);
    column->addLayout(actions);

    connect(&_deps.activeCalibration.get(), &NotifierBase::changed, this, [this] { rebuild(); });
    // A change in the catalogue may alter names, so the rows are built again. The steps already
    // taken survive because they live in _working and not in the widgets. Before init there are no
    // coefficients to list.
    connect(&_deps.products.get(), &NotifierBase::changed, this, [this] {
        if (_initialised) buildSteppers();
    });
    // Comes last because it writes to the labels and buttons created above. It also handles a
    // calibration that is already loaded, without waiting for a change signal.
    rebuild();
}

// Looked up afresh on each call, since the active calibration can be replaced while the dialog is
// open; do not keep the pointer across such a change. Null when there is no calibration or it
// lacks the order's mass type.
const ProductionMassTypeCalibration* ProductionCalibrationAdjustDialog::massType() const {
    const ProductionCalibration* active = _deps.activeCalibration.get().calibration();
    return active ? active->massType(_order.order.massTypeId) : nullptr;
}

void ProductionCalibrationAdjustDialog::rebuild() {
    const ProductionMassTypeCalibration* found = massType();
    // Runs once, so a later calibration change does not wipe what the user has adjusted. If the
    // mass type disappears afterwards, the content is hidden again and the busy sign returns.
    if (found && !_initialised) init();
    const bool waiting = !found;
    _massName->setText(found ? found->name : QString());
    _busy->setVisible(waiting);
    _content->setVisible(!waiting);
    _save->setVisible(!waiting);
    refresh();
}

// Needs massType() to be non-null, which rebuild checks before calling. _start stays fixed from
// here on as the baseline for the changes, the kilograms and the suggestion.
void ProductionCalibrationAdjustDialog::init() {
    _initialised = true;
    _start = startingCoefficients(_order, *massType());
    _working = _start;
    buildSteppers();
}

void ProductionCalibrationAdjustDialog::buildSteppers() {
    // takeAt gives up the layout item but not its widget, so both are disposed of here; the
    // closing stretch has no widget. Deferred deletion lets events in progress finish first.
    while (QLayoutItem* item = _stepperRows->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // Must be emptied before the next refresh, which would otherwise write to widgets about to be
    // deleted.
    _steppers.clear();
    const ProductNames names = productNames(_deps.products.get().state());
    int index = 0;
    for (const ProductionOrderItem& item : _order.items) {
        // Items without a coefficient get no row, which is what lets refresh dereference its
        // lookups. The index counts shown rows only: if the second of three items is skipped, the
        // third becomes adjustStepper1.
        if (!coefficientIn(_working, item.productId)) continue;
        Stepper stepper{item.productId, item.quantity, item.unit};
        auto* frame = new SurfacePanel(12);
        frame->setObjectName(QStringLiteral("adjustStepper%1").arg(index));
        stepper.frame = frame;
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(12, 8, 8, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(capitalizeFirst(productNameFor(names, item.productId)), frame);
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        stepper.detail = new QLabel(frame);
        stepper.detail->setObjectName(QStringLiteral("adjustDetail%1").arg(index));
        setAppTone(stepper.detail, AppTone::muted);
        stepper.detail->setStyleSheet(QStringLiteral("font-size: 12px;"));
        texts->addWidget(name);
        texts->addWidget(stepper.detail);
        row->addLayout(texts, 1);
        stepper.minus =
            roundStep(QStringLiteral("remove"), look::error(this), QStringLiteral("adjustMinus%1").arg(index), frame);
        stepper.value = new QLabel(frame);
        stepper.value->setObjectName(QStringLiteral("adjustValue%1").arg(index));
        stepper.value->setMinimumWidth(56);
        stepper.value->setAlignment(Qt::AlignCenter);
        stepper.plus =
            roundStep(QStringLiteral("add"), look::success(this), QStringLiteral("adjustPlus%1").arg(index), frame);
        // The click handlers keep a copy of the product id, as step looks for the value by id and
        // the loop's item is only a reference.
        const qint64 productId = item.productId;
        connect(stepper.minus, &QToolButton::clicked, this, [this, productId] { step(productId, false); });
        connect(stepper.plus, &QToolButton::clicked, this, [this, productId] { step(productId, true); });
        row->addWidget(stepper.minus);
        row->addWidget(stepper.value);
        row->addWidget(stepper.plus);
        // Gives the frame its parent; until here it has none.
        _stepperRows->addWidget(frame);
        _steppers.push_back(stepper);
        ++index;
    }
    if (_steppers.empty()) {
        auto* none =
            new QLabel(QStringLiteral("Los productos de esta producción ya no están calibrados en esta masa."));
        none->setObjectName(QStringLiteral("adjustNoProducts"));
        none->setWordWrap(true);
        setAppTone(none, AppTone::muted);
        none->setStyleSheet(QStringLiteral("padding: 12px;"));
        _stepperRows->addWidget(none);
    }
    // Takes up the spare height so that the rows stay together at the top.
    _stepperRows->addStretch(1);
    // The new rows have no texts or enabled state of their own yet; refresh supplies them.
    refresh();
}

// The one place where values, highlights and button states are brought in line with _start,
// _working and _saving, so whatever changes one of these must call it. It also runs while the
// calibration is awaited, when there are no rows to fill.
void ProductionCalibrationAdjustDialog::refresh() {
    const QColor primary = look::primary(this);
    for (const Stepper& stepper : _steppers) {
        // Both lookups are dereferenced unchecked: the rows come from ids in _working, which
        // begins as a copy of _start. Whatever replaces _working must keep the same product ids.
        const double start = *coefficientIn(_start, stepper.productId);
        const double current = *coefficientIn(_working, stepper.productId);
        const bool changed = coefficientDifference(start, current) != 0;
        stepper.detail->setText(stepperDetail(stepper.quantity, stepper.unit, start, current));
        stepper.value->setText(formatCoefficient(current));
        stepper.value->setProperty("changed", changed);
        stepper.value->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 800; color: %1;")
                                         .arg(changed ? primary.name() : look::onSurface(this).name()));
        // The cast holds because buildSteppers puts nothing but a SurfacePanel in frame. The
        // colour is looked up inside the callback, while the changed flag is fixed until the next
        // refresh.
        static_cast<SurfacePanel*>(stepper.frame)->setBorder([this, changed](const AppTheme&) {
            return changed ? look::primary(this) : look::border(this);
        });
        stepper.minus->setEnabled(!_saving);
        stepper.plus->setEnabled(!_saving);
    }
    // The list scrolls once it is taller than 40 % of the window.
    const QWidget* window = this->window();
    // In a window 900 high the limit is 360: rows needing 200 get 202, rows needing 500 get 360
    // and scroll. A window 250 high would give 100, which is raised to 120. Equal minimum and
    // maximum pin the height, so the layout can neither squeeze nor stretch the list.
    const int limit = std::max(120, int(window->height() * 0.4));
    _scroll->setMaximumHeight(std::min(limit, _scroll->widget()->sizeHint().height() + 2));
    _scroll->setMinimumHeight(std::min(limit, _scroll->widget()->sizeHint().height() + 2));

    // Taken from _start and not from _working, so the needed kilograms stay put while the user
    // steps and only the adjusted figure moves towards them.
    const double current = orderKgWith(_order, _start);
    const std::optional<double> needed = neededKg(current, _outcome, _amount);
    _currentKg->setText(kgText(current, 2));
    // Hides caption and value together when no needed amount can be given.
    _neededRow->setVisible(needed.has_value());
    _neededKg->setText(needed ? kgText(*needed, 2) : QString());
    _adjustedKg->setText(kgText(orderKgWith(_order, _working), 2));
    // Sharing out needs a stated amount and at least one row to receive it.
    _suggest->setVisible(_amount.has_value() && !_steppers.empty());
    _suggest->setEnabled(!_saving);
    _later->setEnabled(!_saving);
    // Without a difference from the start there is nothing to store, so an untouched dialog cannot
    // create a version.
    _save->setEnabled(!_saving && hasChanges(_start, _working));
    _save->setText(_saving ? QStringLiteral("Guardando…") : QStringLiteral("Guardar calibración"));
}

void ProductionCalibrationAdjustDialog::step(qint64 productId, bool up) {
    if (_saving) return;
    // The value is bound by reference and changed in place; an id not in the set leaves everything
    // as it was.
    for (auto& [id, value] : _working)
        if (id == productId) value = steppedCoefficient(value, up);
    refresh();
}

void ProductionCalibrationAdjustDialog::suggest() {
    if (_saving) return;
    // Starts from _start, so the suggestion replaces manual steps instead of adding to them, and
    // pressing the button twice gives the same result as once. With no suggestion _working is left
    // alone.
    const double current = orderKgWith(_order, _start);
    if (const auto suggested = suggestedCoefficients(_start, current, neededKg(current, _outcome, _amount)))
        _working = *suggested;
    refresh();
}

void ProductionCalibrationAdjustDialog::save() {
    const ProductionCalibration* active = _deps.activeCalibration.get().calibration();
    const ProductionMassTypeCalibration* found = massType();
    // Checked again despite the disabled button, because the calibration or its mass type may have
    // gone since the last refresh and both are dereferenced below.
    if (_saving || !active || !found || !hasChanges(_start, _working)) return;
    // Cleared only on failure. After a success it stays set until the dialog closes, so a second
    // click cannot write another version.
    _saving = true;
    refresh();
    // Built on the calibration active now, which may be newer than the one the starting values
    // came from.
    const ProductionCalibration next = adjustedCalibration(*active, *found, _start, _working, _deps.clock.get());
    try {
        _deps.calibrationWriter.get().applyNewVersion(next, QStringLiteral("review_adjust"),
                                                      adjustNotes(_order.order.id, _outcome, _amount));
    } catch (const std::exception& error) {
        // Written in one transaction: nothing was stored, the values are still here to retry.
        _saving = false;
        refresh();
        Toast::showMessage(this, QStringLiteral("No se pudo guardar la calibración: ") + exceptionMessage(error),
                           ToastKind::error);
        return;
    }
    // Shown before closing, while the dialog is still there to serve as the toast's context.
    Toast::showMessage(this, QStringLiteral("Calibración v") + next.calibrationVersion + QStringLiteral(" aplicada"),
                       ToastKind::success);
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// The parameters are taken by value so that they live in the coroutine until the answer arrives;
// the factory below refers to them. It moves the order and the outcome out, so it can be run only
// once.
QCoro::Task<bool> showProductionCalibrationAdjustDialog(QWidget* context, ProductionScreenDeps deps,
                                                        std::optional<double> amount, ProductionOrderWithItems order,
                                                        QString outcome) {
    DialogOptions options;
    // Neither a click outside nor Escape closes the dialog, so adjustments are not dropped by
    // accident.
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<std::optional<bool>> shown = DialogHost::ask<bool>(
        context,
        [&deps, amount, &order, &outcome] {
            return new ProductionCalibrationAdjustDialog(deps, amount, std::move(order), std::move(outcome));
        },
        options);
    const std::optional<bool> answer = co_await std::move(shown);
    // A dialog that goes away without an answer counts as not saved.
    co_return answer.value_or(false);
}

#include "moc_production_calibration_adjust_dialog.cpp"
