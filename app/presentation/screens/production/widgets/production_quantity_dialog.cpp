/*
 * Asks for one quantity in a modal dialog. The text of the field is the only state: the minus and
 * plus buttons read it, compute the next value and write it back, and confirming parses it again.
 * The arithmetic and the parsing come from the production_dialogs functions, while this code wires
 * them to buttons, keys and focus. The dialog answers by closing its DialogLayer with the number,
 * which the coroutine at the end hands to its caller; cancelling dismisses the layer instead.
 */
#include "presentation/screens/production/widgets/production_quantity_dialog.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/production/widgets/production_dialog_header.h"
#include "presentation/screens/production/widgets/production_dialog_rules.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace production_dialogs;

namespace {

QToolButton* roundButton(const QString& icon, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon, look::primary(parent)));
    button->setIconSize(QSize(26, 26));
    button->setFixedSize(52, 52);
    button->setCursor(Qt::PointingHandCursor);
    // The radius is half of the fixed 52 pixel side, which makes the button a circle; change both
    // together.
    button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 26px; background: %2; }")
                              .arg(look::border(parent).name(QColor::HexArgb),
                                   look::withOpacity(look::primary(parent), 0.08).name(QColor::HexArgb)));
    return button;
}

}  // namespace

ProductionQuantityDialog::ProductionQuantityDialog(bool allowFraction, const QString& productName,
                                                   double initialQuantity, QWidget* parent)
    : SurfacePanel(16, parent), _allowFraction(allowFraction), _initial(initialQuantity) {
    setObjectName(QStringLiteral("productionQuantityDialog"));
    setMinimumWidth(320);
    setMaximumWidth(420);
    setShadow(Shadow::elevated);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Cantidad"), this);
    title->setObjectName(QStringLiteral("productionQuantityTitle"));
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("productionQuantityProduct"));
    // The name is cut to 300 pixels with an ellipsis, which keeps a long one from widening the
    // dialog, and the tooltip still carries it whole.
    name->setText(name->fontMetrics().elidedText(productName, Qt::ElideRight, 300));
    name->setToolTip(productName);
    column->addLayout(productionDialogHeader(this, QString(), title, name, QStringLiteral("productionQuantityClose")));

    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(16);
    auto* minus = roundButton(QStringLiteral("remove"), QStringLiteral("productionQuantityMinus"), this);
    auto* plus = roundButton(QStringLiteral("add"), QStringLiteral("productionQuantityPlus"), this);
    auto* floating = new KeyboardFloatingField(
        [this](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setAlignment(Qt::AlignCenter);
            edit->setFixedWidth(100);
            edit->setMinimumHeight(56);
            // Large figures, over the theme's field style.
            edit->setStyleSheet(QStringLiteral("QLineEdit { font-size: 28px; font-weight: 700; }"));
            // With fractions, digits, points and commas are accepted in any order and length, so
            // both 1.5 and 1,5 can be typed, but so can 1..5; confirm() has the last word. Whole
            // quantities stop at four digits. Both patterns match empty text, so the field can be
            // cleared before typing.
            const QString pattern = _allowFraction ? QStringLiteral("[0-9.,]*") : QStringLiteral("[0-9]{0,4}");
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
            edit->setInputMethodHints(_allowFraction ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
            return edit;
        },
        QStringLiteral("Cantidad"), false, {}, this);
    // The cast relies on the factory above returning a QLineEdit. With another widget type it
    // would give null, and the next lines use the pointer at once.
    _field = qobject_cast<QLineEdit*>(floating->field());
    _field->setObjectName(QStringLiteral("productionQuantityField"));
    _field->setText(initialQuantityText(initialQuantity, allowFraction));
    // The filter lets eventFilter() see the mouse releases that go to the field and not to the
    // dialog.
    _field->installEventFilter(this);
    connect(_field, &QLineEdit::returnPressed, this, &ProductionQuantityDialog::confirm);
    connect(minus, &QToolButton::clicked, this, [this] { step(false); });
    connect(plus, &QToolButton::clicked, this, [this] { step(true); });
    stepper->addStretch(1);
    stepper->addWidget(minus);
    stepper->addWidget(floating);
    stepper->addWidget(plus);
    stepper->addStretch(1);
    column->addLayout(stepper);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, this);
    cancel->setObjectName(QStringLiteral("productionQuantityCancel"));
    auto* add = new AppButton(
        QStringLiteral("Agregar"), [this] { confirm(); }, AppButtonVariant::primary, {}, this);
    add->setObjectName(QStringLiteral("productionQuantityAdd"));
    actions->addWidget(cancel, 1);
    actions->addWidget(add, 1);
    column->addLayout(actions);
    // Focus given to the dialog lands in the field, so typing works without a tap first.
    setFocusProxy(_field);

    // After the first frame: the figures are selected, ready to be typed over.
    QTimer::singleShot(0, _field, [field = _field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

// Starts from what the field shows now, not from a stored number, so a typed value is stepped too.
// When stepQuantity gives no value the text stays as it was. Otherwise the new text is selected
// whole, and the next key typed replaces it.
void ProductionQuantityDialog::step(bool up) {
    const double current = currentQuantity(_field->text(), _initial);
    const std::optional<double> next = stepQuantity(current, quantityStep(_allowFraction), up);
    if (!next) return;
    // The 4-digit limit is for typing only.
    const QValidator* validator = _field->validator();
    // Stepping up from 9999 can need a fifth digit, which the whole-number pattern rejects, so the
    // validator is off while the text is set. It is a child of the field, and
    // setValidator(nullptr) does not delete it, so the same object can go back on the next line.
    _field->setValidator(nullptr);
    _field->setText(steppedQuantityText(*next, _allowFraction));
    _field->setValidator(validator);
    _field->selectAll();
}

// Text that gives no confirmable quantity leaves the dialog open and unchanged, without a message.
// Outside a DialogLayer there is nothing to close and the call has no effect.
void ProductionQuantityDialog::confirm() {
    const std::optional<double> quantity = confirmableQuantity(_field->text());
    if (!quantity) return;
    if (auto* layer = DialogLayer::of(this)) layer->close(*quantity);
}

// Key_Return is the main key and Key_Enter the one on the numeric pad. This handles presses that
// reach the dialog itself, for instance while a button has the focus.
void ProductionQuantityDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

// A click places the cursor and drops the selection, so the text is selected again once the field
// has handled the release, hence the zero timer. The field is the timer's context, so nothing runs
// if it is destroyed first. The event is only observed here and goes on to the base class.
bool ProductionQuantityDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, _field, [field = _field] { field->selectAll(); });
    return SurfacePanel::eventFilter(watched, event);
}

QCoro::Task<std::optional<double>> showProductionQuantityDialog(QWidget* context, bool allowFraction,
                                                                const QString& productName, double initialQuantity) {
    DialogOptions options;
    // Black at 138 of 255, about 54% opaque.
    options.barrierColor = QColor(0, 0, 0, 138);
    // The factory holds productName by reference, and so does this coroutine, so the caller's
    // string has to live until the dialog is built. From then on the dialog has its own copies in
    // the label and the tooltip.
    QCoro::Task<std::optional<double>> asking = DialogHost::ask<double>(
        context,
        [allowFraction, &productName, initialQuantity] {
            return new ProductionQuantityDialog(allowFraction, productName, initialQuantity);
        },
        options);
    co_return co_await std::move(asking);
}

#include "moc_production_quantity_dialog.cpp"
