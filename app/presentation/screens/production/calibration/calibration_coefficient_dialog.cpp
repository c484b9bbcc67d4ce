/*
 * Edits one production coefficient in a modal form and hands the result back through a shared
 * optional. The constructor fills the fields from the given coefficient; the unit and the
 * sub-products live in working members that the handlers change, while the other values stay in
 * their widgets. save() gathers all of them, writes the changed copy into the answer and closes
 * the layer. Cancelling leaves the answer untouched, so edits take effect only through save().
 */
#include "presentation/screens/production/calibration/calibration_coefficient_dialog.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/fitted_scroll_area.h"
#include "presentation/screens/production/calibration/unit_option.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/flow_layout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace calibration_texts;

namespace {

// A section heading ("COEFICIENTE").
QLabel* label(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    setAppTone(heading, AppTone::muted);
    heading->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700; letter-spacing: 0.6px;"));
    return heading;
}

// The look of both fields: hint, leading icon and, when given, a suffix
// inside the field's right end.
void decoration(QLineEdit* field, const QString& hint, const QString& icon, const QString& suffix = {}) {
    field->setPlaceholderText(hint);
    field->setMinimumHeight(44);
    field->addAction(AppIcons::icon(icon, look::muted(field)), QLineEdit::LeadingPosition);
    if (suffix.isEmpty()) return;
    // The layout sits on the line edit itself, which places the suffix label over the field
    // instead of beside it.
    auto* inside = new QHBoxLayout(field);
    inside->setContentsMargins(0, 0, 12, 0);
    inside->addStretch(1);
    auto* text = new QLabel(suffix, field);
    setAppTone(text, AppTone::muted);
    text->setStyleSheet(QStringLiteral("background: transparent;"));
    inside->addWidget(text);
    // Keeps typed text from running under the suffix: a label 16 wide plus the 12 of right margin
    // above reserves 28.
    field->setTextMargins(0, 0, text->sizeHint().width() + 12, 0);
}

// A switch line: the title over its subtitle, the switch at the right.
QCheckBox* switchRow(QVBoxLayout* column, const QString& title, QLabel* subtitle, const QString& name,
                     QWidget* parent) {
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new QLabel(title, parent));
    // The subtitle label comes from the caller, who can keep the pointer and change its text
    // later, as the quantity example does.
    setAppTone(subtitle, AppTone::muted);
    subtitle->setStyleSheet(QStringLiteral("font-size: 12px;"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* check = new QCheckBox(parent);
    check->setObjectName(name);
    // The check box has no text of its own, so assistive tools get the title from here.
    check->setAccessibleName(title);
    row->addWidget(check, 0, Qt::AlignVCenter);
    column->addLayout(row);
    return check;
}

}  // namespace

CalibrationCoefficientDialog::CalibrationCoefficientDialog(const ProductionCoefficient& coefficient,
                                                           const QString& productName, bool isNew,
                                                           std::shared_ptr<std::optional<ProductionCoefficient>> answer,
                                                           QWidget* parent)
    : SurfacePanel(16, parent),
      _coefficient(coefficient),
      _isNew(isNew),
      _answer(std::move(answer)),
      _unit(coefficient.unit),
      _subProducts(coefficient.subProducts) {
    setObjectName(QStringLiteral("calibrationCoefficientDialog"));
    setFixedWidth(420);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("calibrationCoefficientProduct"));
    // Long product names are cut at 280 pixels to fit the fixed-width header; the tooltip holds
    // the full name.
    title->setText(title->fontMetrics().elidedText(productName, Qt::ElideRight, 280));
    title->setToolTip(productName);
    auto* subtitle =
        new QLabel(isNew ? QStringLiteral("Nuevo producto en esta masa") : QStringLiteral("Editar coeficiente"), this);
    subtitle->setObjectName(QStringLiteral("calibrationCoefficientSubtitle"));
    column->addLayout(productionDialogHeader(this, QStringLiteral("scale"), title, subtitle,
                                             QStringLiteral("calibrationCoefficientClose")));

    // Created without a parent; it is handed to the scroll area once all fields are in place.
    auto* body = new QWidget;
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 4, 6, 4);
    fields->setSpacing(10);

    fields->addWidget(label(QStringLiteral("COEFICIENTE"), body));
    _coefficientField = new QLineEdit(kilogramsField(coefficient.coefficientKg), body);
    _coefficientField->setObjectName(QStringLiteral("calibrationCoefficientField"));
    // Only a hint for on-screen keyboards: other text can still be entered, so the real check is
    // the one in save().
    _coefficientField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    decoration(_coefficientField, QStringLiteral("Vacío = pendiente de calibración"), QStringLiteral("monitor_weight"),
               QStringLiteral("kg"));
    fields->addWidget(_coefficientField);

    fields->addSpacing(4);
    fields->addWidget(label(QStringLiteral("UNIDAD"), body));
    auto* units = new QHBoxLayout;
    units->setSpacing(10);
    _lata = new UnitOption(QStringLiteral("Lata"), QStringLiteral("inventory_2"), body);
    _lata->setObjectName(QStringLiteral("calibrationUnitLata"));
    _unidad = new UnitOption(QStringLiteral("Unidad"), QStringLiteral("bakery_dining"), body);
    _unidad->setObjectName(QStringLiteral("calibrationUnitUnidad"));
    // These lower-case texts are the values stored in the coefficient; they must match the ones
    // setUnit compares with, whatever the options show.
    connect(_lata, &UnitOption::clicked, this, [this] { setUnit(QStringLiteral("lata")); });
    connect(_unidad, &UnitOption::clicked, this, [this] { setUnit(QStringLiteral("unidad")); });
    units->addWidget(_lata);
    units->addWidget(_unidad);
    fields->addLayout(units);
    // Must follow the creation of both options, since setUnit uses both pointers. It shows the
    // stored unit as selected.
    setUnit(_unit);

    fields->addSpacing(4);
    _allowFraction =
        switchRow(fields, QStringLiteral("Permite fracciones"), new QLabel(QStringLiteral("Ej. 0.5 lata"), body),
                  QStringLiteral("calibrationAllowFraction"), body);
    _allowFraction->setChecked(coefficient.allowFraction);

    fields->addSpacing(4);
    auto* subHeading = new QHBoxLayout;
    subHeading->setSpacing(6);
    subHeading->addWidget(label(QStringLiteral("SUB-PRODUCTOS (OPCIONAL)"), body));
    auto* info = new QLabel(body);
    info->setObjectName(QStringLiteral("calibrationSubProductsInfo"));
    info->setPixmap(AppIcons::pixmap(QStringLiteral("info"), look::muted(this), 16, devicePixelRatioF()));
    info->setToolTip(
        QStringLiteral("Ej. Trenzas se compone de Frutas, Dulce de leche, Carne, Pollo.\n"
                       "No afecta el coeficiente: solo desglosa el pedido y la impresión."));
    subHeading->addWidget(info);
    subHeading->addStretch(1);
    fields->addLayout(subHeading);

    auto* adding = new QHBoxLayout;
    adding->setSpacing(8);
    _subProductField = new QLineEdit(body);
    _subProductField->setObjectName(QStringLiteral("calibrationSubProductField"));
    decoration(_subProductField, QStringLiteral("Ej. Frutas"), QStringLiteral("category"));
    // Enter has a double role, handled in onSubProductFieldSubmitted; the add button below goes
    // straight to addSubProduct and so never saves the dialog.
    connect(_subProductField, &QLineEdit::returnPressed, this,
            &CalibrationCoefficientDialog::onSubProductFieldSubmitted);
    auto* add = new QToolButton(body);
    add->setObjectName(QStringLiteral("calibrationSubProductAdd"));
    add->setIcon(AppIcons::icon(QStringLiteral("add"), look::onPrimary(this)));
    add->setIconSize(QSize(22, 22));
    add->setFixedSize(44, 44);
    add->setCursor(Qt::PointingHandCursor);
    add->setToolTip(QStringLiteral("Agregar"));
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 12px; }")
                           .arg(look::primary(this).name()));
    connect(add, &QToolButton::clicked, this, &CalibrationCoefficientDialog::addSubProduct);
    adding->addWidget(_subProductField, 1);
    adding->addWidget(add);
    fields->addLayout(adding);

    // Holds the chips and the quantity switch together, so showSubProducts can hide both with one
    // call while the list is empty.
    _subProductsShown = new QWidget(body);
    auto* shown = new QVBoxLayout(_subProductsShown);
    shown->setContentsMargins(0, 0, 0, 0);
    shown->setSpacing(10);
    _chips = new QWidget(_subProductsShown);
    _chips->setObjectName(QStringLiteral("calibrationSubProductChips"));
    // Installed as the layout of _chips, from where showSubProducts fetches it again through
    // layout().
    new FlowLayout(_chips, 8);
    shown->addWidget(_chips);
    auto* columnInside = new QVBoxLayout;
    _inlineExample = new QLabel(_subProductsShown);
    _inlineExample->setObjectName(QStringLiteral("calibrationQtyInlineExample"));
    _qtyInline = switchRow(columnInside, QStringLiteral("Cantidad junto al nombre"), _inlineExample,
                           QStringLiteral("calibrationQtyInline"), _subProductsShown);
    _qtyInline->setChecked(coefficient.subProductQtyInline);
    // The switch was set before its signal is connected, so the first example text has to be
    // written by hand.
    _inlineExample->setText(inlineExample(coefficient.subProductQtyInline));
    connect(_qtyInline, &QCheckBox::toggled, this, [this](bool on) { _inlineExample->setText(inlineExample(on)); });
    shown->addLayout(columnInside);
    fields->addWidget(_subProductsShown);
    fields->addStretch(1);
    // Fills in the chips of an existing coefficient; it needs _chips, its layout and
    // _subProductsShown to exist already.
    showSubProducts();

    // Only the fields scroll: the header and the footer stay outside, so the buttons remain in
    // view when the dialog is short.
    column->addWidget(new FittedScrollArea(body, this), 1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("calibrationCoefficientCancel"));
    // Inside this initialiser the plain name `save` means the local button, hence `this->save()`
    // for the method.
    auto* save = new AppButton(
        QStringLiteral("Guardar"), [this] { this->save(); }, AppButtonVariant::primary, {}, this);
    save->setObjectName(QStringLiteral("calibrationCoefficientSave"));
    footer->addWidget(cancel, 1);
    footer->addWidget(save, 1);
    column->addLayout(footer);
    // Giving focus to the dialog puts the cursor in the coefficient field.
    setFocusProxy(_coefficientField);
}

QSize CalibrationCoefficientDialog::sizeHint() const {
    QSize size = SurfacePanel::sizeHint();
    // Limits the preferred height to 85% of the parent's: in a parent 800 high the dialog asks for
    // at most 680. Without a parent the natural size stands.
    if (const QWidget* layer = parentWidget()) size.setHeight(qMin(size.height(), int(layer->height() * 0.85)));
    return size;
}

// Keeps the stored unit and the two options in step. A text that is neither of the two selects no
// option but stays in _unit, and save() writes it back unchanged.
void CalibrationCoefficientDialog::setUnit(const QString& unit) {
    _unit = unit;
    _lata->setSelected(unit == QLatin1String("lata"));
    _unidad->setSelected(unit == QLatin1String("unidad"));
}

void CalibrationCoefficientDialog::save() {
    // Two levels of optional: an empty outer one means the text could not be read, and the dialog
    // stays open with nothing changed. An empty inner one means there is no coefficient, that is,
    // pending calibration.
    const std::optional<std::optional<double>> kilograms = readKilograms(_coefficientField->text());
    if (!kilograms) return;
    ProductionCoefficient::Changes changes;
    changes.coefficientKg = *kilograms;
    // True only when the inner value is empty, so removing a coefficient is requested explicitly.
    // A field read as 0.35 gives a value of 0.35 and false here.
    changes.clearCoefficient = !kilograms->has_value();
    changes.unit = _unit;
    changes.allowFraction = _allowFraction->isChecked();
    // A new product starts as initial; editing an existing one keeps the status it had.
    changes.status = _isNew ? ProductionCoefficientStatus::initial : _coefficient.status;
    changes.subProducts = _subProducts;
    changes.subProductQtyInline = _qtyInline->isChecked();
    *_answer = _coefficient.copyWith(changes);
    // Closing comes after the answer is written, so the result is in place before whoever waits
    // for the dialog can go on.
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

void CalibrationCoefficientDialog::addSubProduct() {
    // The result is empty when the text is not accepted; the list and the typed text then stay as
    // they are, so the user can correct it.
    const std::optional<QStringList> list = withSubProduct(_subProducts, _subProductField->text());
    if (!list) return;
    _subProducts = *list;
    _subProductField->clear();
    showSubProducts();
}

void CalibrationCoefficientDialog::removeSubProduct(const QString& name) {
    const qsizetype at = _subProducts.indexOf(name);
    // A name no longer in the list is ignored, which makes a repeated removal harmless.
    if (at < 0) return;
    _subProducts.removeAt(at);
    showSubProducts();
}

void CalibrationCoefficientDialog::onSubProductFieldSubmitted() {
    // Enter on a blank field, spaces included, means the user is done adding, so it saves the
    // dialog; with text it adds a sub-product.
    if (_subProductField->text().trimmed().isEmpty()) {
        save();
        return;
    }
    addSubProduct();
    // Focus stays in the field so several names can be typed one after another.
    _subProductField->setFocus(Qt::OtherFocusReason);
}

// Rebuilds all chips from _subProducts, so this must be called after each change of the list.
void CalibrationCoefficientDialog::showSubProducts() {
    QLayout* flow = _chips->layout();
    // A chip may be going from its own button's click: later, not now.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* chip = item->widget()) {
            // Hidden at once because deleteLater only takes effect back in the event loop; until
            // then the old chip would be drawn beside the new ones.
            chip->hide();
            chip->deleteLater();
        }
        // takeAt gives up ownership of the layout item, and deleting the item does not delete its
        // widget, so both are released separately.
        delete item;
    }
    const QColor primary = look::primary(this);
    for (const QString& name : _subProducts) {
        auto* chip = new QFrame(_chips);
        chip->setObjectName(QStringLiteral("calibrationSubProductChip"));
        // The selector names the frame, so its background and rounding do not spread to the label
        // and button inside.
        chip->setStyleSheet(QStringLiteral("QFrame#calibrationSubProductChip { background: %1; border-radius: 14px; }")
                                .arg(look::withOpacity(primary, 0.12).name(QColor::HexArgb)));
        auto* line = new QHBoxLayout(chip);
        line->setContentsMargins(12, 4, 4, 4);
        line->setSpacing(2);
        // The capital letter is for display only; the list keeps the name as stored.
        auto* text = new QLabel(capitalizeFirst(name), chip);
        text->setObjectName(QStringLiteral("calibrationSubProductChipText"));
        setAppTone(text, AppTone::primary);
        text->setStyleSheet(QStringLiteral("background: transparent;"));
        auto* remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("calibrationSubProductRemove"));
        remove->setIcon(AppIcons::icon(QStringLiteral("close"), primary));
        remove->setIconSize(QSize(14, 14));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Quitar"));
        // Captures its own copy of the stored name, not the displayed one, since removal looks for
        // an exact match and the loop's reference would not outlive this call.
        connect(remove, &QToolButton::clicked, this, [this, name] { removeSubProduct(name); });
        line->addWidget(text);
        line->addWidget(remove);
        flow->addWidget(chip);
    }
    // An empty list hides the chips and the quantity switch, but the switch keeps its state and
    // save() still stores it.
    _subProductsShown->setVisible(!_subProducts.isEmpty());
}

// Coefficient and name are taken by value, so they live in the coroutine's frame. The builder
// lambda captures them by reference, which holds because the frame lasts until the awaited dialog
// has ended.
QCoro::Task<std::optional<ProductionCoefficient>> showCalibrationCoefficientDialog(QWidget* context,
                                                                                   ProductionCoefficient coefficient,
                                                                                   QString productName, bool isNew) {
    QCoro::Task<std::optional<ProductionCoefficient>> shown = DialogHost::askThrough<ProductionCoefficient>(
        context,
        [&coefficient, &productName, isNew](const std::shared_ptr<std::optional<ProductionCoefficient>>& answer) {
            return new CalibrationCoefficientDialog(coefficient, productName, isNew, answer);
        });
    co_return co_await std::move(shown);
}

#include "moc_calibration_coefficient_dialog.cpp"
