/*
 * Builds a form for one payment method inside a scroll area and turns its fields back into a model
 * on request. The optional method given at construction decides between editing and adding, and it
 * stays as it was while the name field and the switch hold the pending values. Return in the name
 * field and the save button both run one save step, which asks the validating step for a model and
 * either stays open or closes the layer and then calls the callback. The stored methods passed in
 * serve only to detect a name already taken.
 */
#include "presentation/screens/settings/billing/payment_method_dialog.h"

#include "domain/models/payment_method_names.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// The arguments are moved into the members, so the body has to read `_method` and never the
// emptied parameter. An empty `_method` means a new entry: blank field, switch off and the button
// "Crear".
PaymentMethodDialog::PaymentMethodDialog(std::optional<PaymentMethodModel> method, Save onSave,
                                         std::vector<PaymentMethodModel> methods, QWidget* parent)
    : QFrame(parent), _method(std::move(method)), _onSave(std::move(onSave)), _methods(std::move(methods)) {
    setObjectName(QStringLiteral("PaymentMethodDialog"));
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_StyledBackground);
    // The rule selects by object name, so the background and the rounded corners do not spread to
    // the child widgets.
    setStyleSheet(QStringLiteral("#PaymentMethodDialog { background: %1; border-radius: 20px; }")
                      .arg(look::surface(this).name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the frame and its viewport: the buttons inside keep their own look.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // Has no parent yet: the scroll area takes ownership in `setWidget` below, once the layout is
    // filled and its size hint means something.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("paymentMethodBody"));
    body->setStyleSheet(QStringLiteral("#paymentMethodBody { background: transparent; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    auto* title = new QLabel(_method ? QStringLiteral("Editar Método") : QStringLiteral("Nuevo Método"), body);
    title->setObjectName(QStringLiteral("paymentMethodDialogTitle"));
    setTextStyle(title, 20, 700, AppTone::onSurface);
    column->addWidget(title);

    auto* caption = new QLabel(QStringLiteral("Nombre del método"), body);
    setTextStyle(caption, 13, 600, AppTone::onSurface);
    column->addWidget(caption);
    _name = new QLineEdit(body);
    _name->setObjectName(QStringLiteral("paymentMethodName"));
    _name->setPlaceholderText(QStringLiteral("Ej: Sinpe, Dólares..."));
    _name->setText(_method ? _method->name : QString());
    _name->setMinimumHeight(40);
    connect(_name, &QLineEdit::returnPressed, this, &PaymentMethodDialog::_save);
    // `textEdited` fires for the user's typing and not for `setText`, so a shown error disappears
    // as soon as the name is being corrected. The label is created a few lines further down, which
    // is fine because the lambda reads the member only when it runs.
    connect(_name, &QLineEdit::textEdited, this, [this] { _nameError->hide(); });
    column->addWidget(_name);
    _nameError = new QLabel(body);
    _nameError->setObjectName(QStringLiteral("paymentMethodNameError"));
    _nameError->setWordWrap(true);
    setTextStyle(_nameError, 12, 600, AppTone::error);
    _nameError->hide();
    column->addWidget(_nameError);

    auto* changeRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* changeTitle = new QLabel(QStringLiteral("Permite dar vuelto"), body);
    setTextStyle(changeTitle, 14, 600, AppTone::onSurface);
    texts->addWidget(changeTitle);
    _changeLine = new QLabel(body);
    _changeLine->setObjectName(QStringLiteral("paymentMethodChangeLine"));
    setTextStyle(_changeLine, 12, 400, AppTone::muted);
    texts->addWidget(_changeLine);
    changeRow->addLayout(texts, 1);
    _acceptsChange = new ToggleSwitch(body);
    _acceptsChange->setObjectName(QStringLiteral("paymentMethodAcceptsChange"));
    // Set before `toggled` is connected, so this first value does not reach the explanatory line.
    // That is why `_showChangeLine()` is called by hand after the row is built.
    _acceptsChange->setChecked(_method && _method->acceptsChange);
    connect(_acceptsChange, &QAbstractButton::toggled, this, &PaymentMethodDialog::_showChangeLine);
    changeRow->addWidget(_acceptsChange, 0, Qt::AlignVCenter);
    column->addLayout(changeRow);
    _showChangeLine();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), body);
    cancel->setObjectName(QStringLiteral("paymentMethodCancel"));
    cancel->setMinimumHeight(42);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                         "border-radius: 10px; font-weight: 600; }")
                              .arg(look::onSurface(this).name(), look::border(this).name(QColor::HexArgb)));
    // The layer is looked up at the click, not now, because the dialog is still being constructed
    // and may not be placed in one yet. Without a layer the click does nothing.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
    });
    buttons->addWidget(cancel, 1);
    auto* save = new QPushButton(_method ? QStringLiteral("Guardar") : QStringLiteral("Crear"), body);
    save->setObjectName(QStringLiteral("paymentMethodSave"));
    save->setMinimumHeight(42);
    save->setDefault(true);
    save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
                                       "font-weight: 700; }")
                            .arg(look::primary(this).name(), look::onPrimary(this).name()));
    connect(save, &QPushButton::clicked, this, &PaymentMethodDialog::_save);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    // Tall enough for the whole body unless the window is shorter.
    scroll->setMinimumHeight(qMin(body->sizeHint().height(), 420));
    // Waits for the next turn of the event loop, so the caller can place and show the dialog
    // first. With `_name` as context the call is dropped if the field is destroyed before that.
    QTimer::singleShot(0, _name, [name = _name] { name->setFocus(); });
}

void PaymentMethodDialog::_showChangeLine() {
    _changeLine->setText(_acceptsChange->isChecked() ? QStringLiteral("La caja calculará el cambio a devolver.")
                                                     : QStringLiteral("Solo cobro exacto."));
}

// Reads the widgets afresh and changes nothing, so it can be called at any time to ask whether the
// form is valid.
std::optional<PaymentMethodModel> PaymentMethodDialog::result() const {
    const QString name = _name->text().trimmed();
    // The id of the edited method goes along so that keeping its own name does not count as a
    // clash; an addition has no id yet and passes 0.
    if (name.isEmpty() || methodNamedLike(_methods, name, _method ? _method->id : 0)) return std::nullopt;
    // Starts from the stored method and replaces just the name and the change flag, so an edit
    // keeps the identity of the record.
    if (_method) return _method->copyWith({.name = name, .acceptsChange = _acceptsChange->isChecked()});
    PaymentMethodModel added;
    added.id = 0;
    added.name = name;
    added.isActive = true;
    added.acceptsChange = _acceptsChange->isChecked();
    return added;
}

void PaymentMethodDialog::_save() {
    const std::optional<PaymentMethodModel> method = result();
    // A blank name and a taken one both come back as no method, so the lookup is repeated to tell
    // them apart. It also yields the stored spelling for the message: typing "sinpe" while "Sinpe"
    // exists names "Sinpe" in the error.
    if (!method) {
        // Two cash buttons at the till would split the day's cash between them.
        if (const auto same = methodNamedLike(_methods, _name->text(), _method ? _method->id : 0)) {
            _nameError->setText(QStringLiteral("Ya existe el método \"%1\".").arg(same->name));
            _nameError->show();
        }
        return;
    }
    // Closing the layer may destroy this dialog, so the callback is copied to a local first. After
    // the close only the locals `onSave` and `method` may be used, no member.
    const Save onSave = _onSave;
    if (DialogLayer* layer = DialogLayer::of(this)) layer->close(true);
    // Calling an empty `std::function` would throw, hence the test. The callback also runs when
    // the dialog sits in no layer.
    if (onSave) onSave(*method);
}

#include "moc_payment_method_dialog.cpp"
