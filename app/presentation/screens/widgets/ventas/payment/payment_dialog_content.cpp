/*
 * Draws the payment form from the model and turns clicks and keys into calls on it. The left side
 * lists the options; the right side is a stack with the detail page and, while credit is selected,
 * a credit panel made for that choice. refresh() reads the model again and updates the widgets,
 * but the option buttons and the payment chips are rebuilt only when a text key made from their
 * data has changed. Keys come in from the form itself and through an event filter on the amount
 * fields, and both ways end in handleKey().
 */
#include "presentation/screens/widgets/ventas/payment/payment_dialog_content.h"

#include "core/design/app_tone.h"
#include "domain/models/app_currency.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/payment/payment_credit_panel.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_actions.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_parts.h"
#include "presentation/screens/widgets/ventas/payment/payment_input.h"
#include "presentation/screens/widgets/ventas/payment/payment_option_button.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A scroll area that scrolls along one direction and never shows the bar of the other. It takes no
// focus, since a focused scroll area would use the arrow keys that are meant to move between
// options.
QScrollArea* plainScroll(QWidget* parent, Qt::Orientation along) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    if (along == Qt::Vertical)
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QWidget* clearBody(QScrollArea* scroll, const QString& name) {
    auto* body = new QWidget(scroll);
    body->setObjectName(name);
    // The rule names the body by its object name, so the transparent background does not spread to
    // the buttons and chips inside it.
    body->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(name));
    return body;
}

}  // namespace

// The deps and the model are kept as references, so both must outlive this widget.
PaymentDialogContent::PaymentDialogContent(const VentasScreenDeps& deps, PaymentDialogModel& model, QWidget* parent)
    : QWidget(parent), _deps(deps), _model(model) {
    setObjectName(QStringLiteral("PaymentDialogContent"));
    // The form can hold the focus itself, so its keys work before an amount field has been
    // focused.
    setFocusPolicy(Qt::StrongFocus);
    const GeneralSettingsModel* general = deps.generalSettings.get().state().value();
    // Until the general settings have a value, the symbol is that of CRC. It is looked up once and
    // handed to the amount input and to the credit panels made later.
    _symbol = AppCurrencies::byCode(general ? general->currencyCode : QStringLiteral("CRC")).symbol;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("paymentOptionsPane"));
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(20, 20, 16, 20);
    leftColumn->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Métodos de Pago"), left);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    leftColumn->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Use flechas ↑ ↓"), left);
    setAppTone(hint, AppTone::muted);
    hint->setStyleSheet(QStringLiteral("font-size: 12px;"));
    leftColumn->addWidget(hint);
    leftColumn->addSpacing(10);
    auto* optionScroll = plainScroll(left, Qt::Vertical);
    auto* optionBody = clearBody(optionScroll, QStringLiteral("paymentOptionList"));
    _optionList = new QVBoxLayout(optionBody);
    _optionList->setContentsMargins(0, 0, 4, 0);
    _optionList->setSpacing(8);
    // This stretch stays the last item and pushes the buttons to the top; rebuildOptions() inserts
    // in front of it.
    _optionList->addStretch();
    optionScroll->setWidget(optionBody);
    leftColumn->addWidget(optionScroll, 1);
    row->addWidget(left, 35);

    auto* divider = new QFrame(this);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    row->addWidget(divider);

    // The panes share the width 35 to 65: at 900 wide, less the divider, that is about 315 and
    // 584, if neither needs more as its minimum.
    _right = new QStackedWidget(this);
    row->addWidget(_right, 65);

    _detail = new QWidget(_right);
    _detail->setObjectName(QStringLiteral("paymentDetail"));
    auto* column = new QVBoxLayout(_detail);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    auto* detailTitle = new QLabel(QStringLiteral("Detalle de Cobro"), _detail);
    detailTitle->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    header->addWidget(detailTitle, 1);
    _print = payment_parts::printBox(model, _detail);
    header->addWidget(_print);
    header->addSpacing(8);
    _selectedBadge = payment_parts::badge(QString(), look::primary(this), _detail);
    _selectedBadge->setObjectName(QStringLiteral("paymentSelectedBadge"));
    header->addWidget(_selectedBadge);
    column->addLayout(header);

    auto* totalBox = new QFrame(_detail);
    totalBox->setObjectName(QStringLiteral("paymentTotalBox"));
    totalBox->setStyleSheet(QStringLiteral("#paymentTotalBox { background: %1; border-radius: 12px; }")
                                .arg(look::withOpacity(look::primary(this), 0.06).name(QColor::HexArgb)));
    auto* totalColumn = new QVBoxLayout(totalBox);
    totalColumn->setContentsMargins(16, 12, 16, 12);
    totalColumn->setSpacing(2);
    _totalCaption = payment_parts::caption(QString(), totalBox, 13);
    _totalCaption->setObjectName(QStringLiteral("paymentTotalCaption"));
    totalColumn->addWidget(_totalCaption);
    _total = new QLabel(totalBox);
    _total->setObjectName(QStringLiteral("paymentTotal"));
    totalColumn->addWidget(_total);
    _invoiceTotal = new QLabel(totalBox);
    _invoiceTotal->setObjectName(QStringLiteral("paymentInvoiceTotal"));
    setAppTone(_invoiceTotal, AppTone::muted);
    _invoiceTotal->setStyleSheet(QStringLiteral("font-size: 13px;"));
    totalColumn->addWidget(_invoiceTotal);
    column->addWidget(totalBox);

    _added = new QWidget(_detail);
    _added->setObjectName(QStringLiteral("paymentAdded"));
    auto* addedColumn = new QVBoxLayout(_added);
    addedColumn->setContentsMargins(0, 0, 0, 0);
    addedColumn->setSpacing(6);
    addedColumn->addWidget(payment_parts::caption(QStringLiteral("Pagos agregados:"), _added, 13));
    // The chips stay on one line and scroll sideways, so many payments do not push the amount
    // field down.
    auto* addedScroll = plainScroll(_added, Qt::Horizontal);
    addedScroll->setFixedHeight(40);
    auto* addedBody = clearBody(addedScroll, QStringLiteral("paymentAddedRow"));
    _addedRow = new QHBoxLayout(addedBody);
    _addedRow->setContentsMargins(0, 0, 0, 0);
    _addedRow->setSpacing(8);
    // Must stay the last item: rebuildAddedPayments() inserts before it and clears the row down to
    // it.
    _addedRow->addStretch();
    addedScroll->setWidget(addedBody);
    addedColumn->addWidget(addedScroll);
    column->addWidget(_added);

    _input = new PaymentInput(_symbol, _detail);
    column->addWidget(_input);
    column->addStretch();
    _actions = new PaymentDialogActions(_detail);
    column->addWidget(_actions);
    _right->addWidget(_detail);

    watchKeys(_input->field());
    // Typed text goes to the model, and refresh() gives the model's text back to the field, so the
    // model's version is the one that counts.
    connect(_input, &PaymentInput::edited, &_model, &PaymentDialogModel::setAmountText);
    connect(_actions, &PaymentDialogActions::confirmPressed, &_model, &PaymentDialogModel::safeConfirm);
    connect(_actions, &PaymentDialogActions::cancelPressed, &_model, &PaymentDialogModel::cancel);
    connect(&_model, &PaymentDialogModel::focusRequested, this, &PaymentDialogContent::requestInputFocus);
    refresh();
}

QString PaymentDialogContent::money(double amount) const {
    return formatCurrencyRead(_deps.generalSettings.get(), amount);
}

void PaymentDialogContent::watchKeys(QWidget* field) { field->installEventFilter(this); }

// A credit panel exists only while the credit option is selected, so the pointer itself tells
// which page is in use.
PaymentInput* PaymentDialogContent::currentInput() const { return _credit ? _credit->input() : _input; }

PaymentDialogActions* PaymentDialogContent::currentActions() const { return _credit ? _credit->actions() : _actions; }

QString PaymentDialogContent::totalCaption() const { return _totalCaption->text(); }

QString PaymentDialogContent::totalText() const { return _total->text(); }

QStringList PaymentDialogContent::addedPayments() const {
    QStringList chips;
    // isHidden() looks at this box alone, so the chips can be read even when the dialog is not on
    // screen.
    if (_added->isHidden()) return chips;
    for (auto* label : _added->findChildren<QLabel*>(QStringLiteral("paymentAddedChipText"))) chips << label->text();
    return chips;
}

// The options are rebuilt first, because the loop after it must run over the current buttons. The
// right side then follows the selection: the credit branch returns early and leaves the detail
// labels as they were, and they are brought up to date on the first refresh after credit is left.
void PaymentDialogContent::refresh() {
    rebuildOptions();
    for (PaymentOptionButton* button : _options) {
        const qint64 id = button->property("methodId").toLongLong();
        // The credit option stands for no payment method, so no recorded amount is looked up for
        // it.
        const double recorded = id == PaymentDialogModel::kCreditOptionId ? 0.0 : _model.recordedFor(id);
        button->display(_model.selectedId() == id, recorded, money(recorded));
    }

    if (_model.isCreditSelected()) {
        if (!_credit) {
            _credit = new PaymentCreditPanel(
                _deps, _model, _symbol, [this](double amount) { return money(amount); }, _right);
            // Each new panel brings its own amount field, which needs the key filter too, or
            // Enter, Esc and the arrows would not be handled while it has the focus.
            watchKeys(_credit->input()->field());
            _right->addWidget(_credit);
        }
        _right->setCurrentWidget(_credit);
        _credit->refresh();
        return;
    }
    if (_credit) {
        // A new panel is made the next time the credit option is chosen.
        PaymentCreditPanel* old = _credit;
        // Cleared first, so that currentInput() and currentActions() answer with the detail page
        // again. The deletion is put off because an arrow key pressed in the panel's own field can
        // lead here, and that field is still handling its event.
        _credit = nullptr;
        _right->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    _right->setCurrentWidget(_detail);
    payment_parts::sync(_print, _model);
    _selectedBadge->setVisible(_model.selectedId().has_value());
    _selectedBadge->setText(_model.selectedName());
    const bool entries = !_model.entries().empty();
    const double remaining = _model.remainingAmount();
    _totalCaption->setText(entries ? QStringLiteral("Falta por cobrar") : QStringLiteral("Total a pagar"));
    // With entries, the one amount due is what is still owed.
    _total->setText(money(entries ? _model.stillOwed() : remaining));
    // The style is set on each refresh because the colour depends on whether payments have been
    // added.
    _total->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: 800; color: %1;")
                              .arg((entries ? look::warning(this) : look::onSurface(this)).name()));
    _invoiceTotal->setVisible(entries);
    _invoiceTotal->setText(QStringLiteral("(Total factura: ") + money(_model.totalOriginal()) + QLatin1Char(')'));
    _added->setVisible(entries);
    rebuildAddedPayments();
    _input->display(
        remaining, _model.currentPaidAmount(), _model.amountText(), _model.adjustMessage(),
        [this](double amount) { return money(amount); }, _model.amountProblem());
    _actions->display(_model.canConfirm(), _model.isPartial(), _model.isProcessing(), _model.isSuccess());
}

// Builds the buttons anew only when the offer changes. With credit on and the methods 1 Efectivo
// and 2 Tarjeta the key is "credit|1Efectivo|2Tarjeta"; a new name, order or credit setting alters
// it. An equal key keeps the buttons, so a plain change of selection does not replace the one
// being clicked.
void PaymentDialogContent::rebuildOptions() {
    QString key = _model.creditSalesEnabled() ? QStringLiteral("credit") : QString();
    for (const PaymentMethodModel& method : _model.offered()) key += u'|' + QString::number(method.id) + method.name;
    if (key == _optionsFor) return;
    _optionsFor = key;
    for (PaymentOptionButton* button : _options) {
        // Hidden buttons take no room, and the layout drops them once they are deleted. Deletion
        // waits for the event loop, since a tap on one of these buttons may have started this
        // refresh.
        button->hide();
        button->deleteLater();
    }
    _options.clear();
    auto add = [this](qint64 id, const QString& name) {
        auto* button = new PaymentOptionButton(name, _optionList->parentWidget());
        // The name ends in the id, as in paymentOption_3, or in paymentOption_credit for the
        // credit option.
        button->setObjectName(
            QStringLiteral("paymentOption_%1")
                .arg(id == PaymentDialogModel::kCreditOptionId ? QStringLiteral("credit") : QString::number(id)));
        // refresh() reads this id back to match the button with the selection and the recorded
        // amount.
        button->setProperty("methodId", id);
        // Goes in before the trailing stretch: with two buttons and the stretch the count is 3, so
        // the new one gets index 2.
        _optionList->insertWidget(_optionList->count() - 1, button);
        // The id and name are captured by value, as the references end with this call while the
        // button lives on.
        connect(button, &PaymentOptionButton::tapped, this, [this, id, name] {
            if (id == PaymentDialogModel::kCreditOptionId)
                _model.selectCredit();
            else
                _model.selectMethod(id, name, false);
        });
        _options.push_back(button);
    };
    for (const PaymentMethodModel& method : _model.offered()) add(method.id, method.name);
    // Credit is added after the methods, so it is the last option in the list.
    if (_model.creditSalesEnabled())
        add(PaymentDialogModel::kCreditOptionId, QString::fromUtf8(PaymentDialogModel::kCreditOptionName));
}

// Rebuilds the chips when the recorded payments change. An entry of 4000 by method 1 and one of
// 2500.5 by method 2 give the key "|1:4000.00|2:2500.50". Typing in the amount field leaves the
// key alone, so the chips and their scroll position stay.
void PaymentDialogContent::rebuildAddedPayments() {
    QString key;
    for (const PaymentEntry& entry : _model.entries())
        key += u'|' + QString::number(entry.methodId) + u':' + QString::number(entry.amount, 'f', 2);
    if (key == _addedFor) return;
    _addedFor = key;
    // Stops at one item, which is the stretch. takeAt() hands the layout item over, so it is
    // deleted here; that does not delete its widget, which is dealt with separately.
    while (_addedRow->count() > 1) {
        QLayoutItem* item = _addedRow->takeAt(0);
        if (QWidget* old = item->widget()) {
            old->hide();
            // Detached at once so that addedPayments(), which searches the children, no longer
            // finds it. The deletion itself must wait, because the click on this chip's own remove
            // button can be what led here.
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    const QColor success = look::success(this);
    for (const PaymentEntry& entry : _model.entries()) {
        auto* chip = new QFrame(_addedRow->parentWidget());
        chip->setObjectName(QStringLiteral("paymentAddedChip"));
        chip->setStyleSheet(QStringLiteral("#paymentAddedChip { background: %1; border: 1px solid %2; "
                                           "border-radius: 15px; }")
                                .arg(look::withOpacity(success, 0.10).name(QColor::HexArgb),
                                     look::withOpacity(success, 0.45).name(QColor::HexArgb)));
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(12, 4, 6, 4);
        chipRow->setSpacing(6);
        auto* text = new QLabel(entry.methodName + QStringLiteral(": ") + money(entry.amount), chip);
        text->setObjectName(QStringLiteral("paymentAddedChipText"));
        text->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
        chipRow->addWidget(text);
        auto* remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("paymentRemove_%1").arg(entry.methodId));
        // Removing a payment leaves the focus where it was, so the cashier can go on typing the
        // amount.
        remove->setFocusPolicy(Qt::NoFocus);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setAutoRaise(true);
        remove->setIcon(AppIcons::icon(QStringLiteral("cancel"), look::error(this)));
        remove->setIconSize(QSize(18, 18));
        // Copied because the entry belongs to the model's list, which the removal changes.
        const qint64 id = entry.methodId;
        connect(remove, &QToolButton::clicked, this, [this, id] { _model.removePayment(id); });
        chipRow->addWidget(remove);
        _addedRow->insertWidget(_addedRow->count() - 1, chip);
    }
}

// Without settings the answer is false, so the amount field still takes the focus.
bool PaymentDialogContent::floatingFieldsOn() const {
    const GeneralSettingsModel* general = _deps.generalSettings.get().state().value();
    return general && general->keyboardFloatingFieldsEnabled;
}

// Focuses the field twice: at once, so that keys pressed right away land in it, and again after
// the frame, when the page is laid out.
void PaymentDialogContent::requestInputFocus() {
    if (floatingFieldsOn()) return;
    QLineEdit* field = currentInput()->field();
    field->setFocus(Qt::OtherFocusReason);
    const QString remembered = field->text();
    // After the frame, so that a panel just switched in has its field laid out.
    QTimer::singleShot(0, this, [this, remembered] {
        // The field is asked for again, as the page may have changed since. If its text is no
        // longer the remembered one, nothing is selected: with "5000" remembered and "50007"
        // found, a selection would let the next digit wipe out what was typed.
        QLineEdit* shown = currentInput()->field();
        shown->setFocus(Qt::OtherFocusReason);
        if (shown->text() == remembered) shown->selectAll();
    });
}

// Returns true for a key it takes, even when it does nothing with it: a held Enter or Esc is
// swallowed on repeat, so it confirms or cancels once. The arrows do act on repeat, so holding one
// runs through the options. F2 and F3 do the same thing, whichever of them the badge shows.
bool PaymentDialogContent::handleKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
        case Qt::Key_F3:
            if (!event->isAutoRepeat()) _model.safeConfirm();
            return true;
        case Qt::Key_Escape:
            if (!event->isAutoRepeat()) _model.cancel();
            return true;
        case Qt::Key_Down:
            _model.navigate(+1);
            return true;
        case Qt::Key_Up:
            _model.navigate(-1);
            return true;
        default:
            return false;
    }
}

// Returning true keeps the key from the amount field. Keys that handleKey() does not know, such as
// digits, go on to the field as usual.
bool PaymentDialogContent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
}

// Serves the keys that arrive while the form has the focus and not a watched field. An accepted
// key stops here; others go to the base class, which lets them pass to the parent.
void PaymentDialogContent::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) return event->accept();
    QWidget::keyPressEvent(event);
}

#include "moc_payment_dialog_content.cpp"
