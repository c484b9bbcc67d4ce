/*
 * Builds the credit pane's widgets once and then redraws them from the payment model. Edits, the
 * chosen customer, the advance's method and the buttons all go to the model, and refresh() reads
 * the result back, so the widgets hold no amounts of their own to keep in step. The panel connects
 * to no change signal of the model: after the first drawing it follows changes only when refresh()
 * is called. What it keeps itself is the customer's name, since it reads only an id from the
 * model, and a key of the chips last drawn.
 */
#include "presentation/screens/widgets/ventas/payment/payment_credit_panel.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/customers/customer_providers.h"
#include "presentation/screens/sales/select_customer_dialog.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_actions.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_parts.h"
#include "presentation/screens/widgets/ventas/payment/payment_input.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/flow_layout.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// The deps and the model are kept as references and must outlive the panel. The order at the end
// matters: refresh() touches nearly every widget, so it can run only once all of them exist.
PaymentCreditPanel::PaymentCreditPanel(const VentasScreenDeps& deps, PaymentDialogModel& model,
                                       const QString& currencySymbol, Money money, QWidget* parent)
    : QWidget(parent), _deps(deps), _model(model), _money(std::move(money)) {
    setObjectName(QStringLiteral("PaymentCreditPanel"));
    const QColor warning = look::warning(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Venta a Crédito"), this);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: %1;").arg(warning.name()));
    header->addWidget(title, 1);
    _print = payment_parts::printBox(model, this);
    header->addWidget(_print);
    header->addSpacing(8);
    header->addWidget(payment_parts::badge(QStringLiteral("Crédito"), warning, this));
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the view, so with the horizontal bar off the content has to fit,
    // and only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("creditBody"));
    // The selector names the body alone; a bare background rule would pass down to the widgets
    // inside it. The boxes below use their object names for the same reason.
    body->setStyleSheet(QStringLiteral("#creditBody { background: transparent; }"));
    auto* items = new QVBoxLayout(body);
    items->setContentsMargins(0, 0, 4, 0);
    items->setSpacing(14);

    auto* debtBox = new QFrame(body);
    debtBox->setObjectName(QStringLiteral("creditDebtBox"));
    debtBox->setStyleSheet(QStringLiteral("#creditDebtBox { background: %1; border-radius: 12px; }")
                               .arg(look::withOpacity(warning, 0.10).name(QColor::HexArgb)));
    auto* debtColumn = new QVBoxLayout(debtBox);
    debtColumn->setContentsMargins(16, 12, 16, 12);
    debtColumn->setSpacing(2);
    debtColumn->addWidget(payment_parts::caption(QStringLiteral("Deuda a registrar"), debtBox, 13));
    _debt = new QLabel(debtBox);
    _debt->setObjectName(QStringLiteral("creditDebt"));
    _debt->setStyleSheet(QStringLiteral("font-size: 30px; font-weight: 800; color: %1;").arg(warning.name()));
    debtColumn->addWidget(_debt);
    items->addWidget(debtBox);

    _customerBox = new QFrame(body);
    _customerBox->setObjectName(QStringLiteral("creditCustomerBox"));
    auto* customerColumn = new QVBoxLayout(_customerBox);
    customerColumn->setContentsMargins(12, 10, 12, 12);
    customerColumn->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    _customerTitleIcon = new QLabel(_customerBox);
    titleRow->addWidget(_customerTitleIcon);
    _customerTitle = new QLabel(QStringLiteral("Seleccionar Cliente (Requerido)"), _customerBox);
    titleRow->addWidget(_customerTitle, 1);
    customerColumn->addLayout(titleRow);
    _customerButton = new QPushButton(_customerBox);
    _customerButton->setObjectName(QStringLiteral("creditCustomerSearch"));
    // A click leaves the keyboard focus where it was, so typing can go on in the amount field.
    _customerButton->setFocusPolicy(Qt::NoFocus);
    _customerButton->setCursor(Qt::PointingHandCursor);
    _customerButton->setMinimumHeight(46);
    _customerButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    // The button has no text of its own: a layout inside it holds the name and the icon. Both
    // labels let mouse events through, otherwise a click on them would not reach the button.
    auto* searchRow = new QHBoxLayout(_customerButton);
    searchRow->setContentsMargins(12, 0, 12, 0);
    _customerText = new QLabel(_customerButton);
    _customerText->setObjectName(QStringLiteral("creditCustomerText"));
    _customerText->setAttribute(Qt::WA_TransparentForMouseEvents);
    searchRow->addWidget(_customerText, 1);
    auto* searchIcon = new QLabel(_customerButton);
    searchIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    searchIcon->setPixmap(AppIcons::pixmap(QStringLiteral("search"), look::muted(this), 20, devicePixelRatioF()));
    searchRow->addWidget(searchIcon);
    customerColumn->addWidget(_customerButton);
    items->addWidget(_customerBox);
    // The task is dropped on purpose; the coroutine goes on by itself when the selection dialog
    // closes.
    connect(_customerButton, &QPushButton::clicked, this, [this] { _openCustomerSearch(); });

    auto* advanceRow = new QHBoxLayout;
    advanceRow->setSpacing(16);
    auto* advanceColumn = new QVBoxLayout;
    advanceColumn->setSpacing(8);
    advanceColumn->addWidget(payment_parts::caption(QStringLiteral("¿Deja algún adelanto?"), body));
    _input = new PaymentInput(currencySymbol, body);
    advanceColumn->addWidget(_input);
    advanceColumn->addStretch();
    advanceRow->addLayout(advanceColumn, 1);
    _methods = new QWidget(body);
    _methods->setObjectName(QStringLiteral("creditAdvanceMethods"));
    auto* methodsColumn = new QVBoxLayout(_methods);
    methodsColumn->setContentsMargins(0, 0, 0, 0);
    methodsColumn->setSpacing(8);
    methodsColumn->addWidget(payment_parts::caption(QStringLiteral("¿Método del adelanto?"), _methods));
    _chipArea = new QWidget(_methods);
    _chips = new FlowLayout(_chipArea, 8);
    methodsColumn->addWidget(_chipArea);
    methodsColumn->addStretch();
    advanceRow->addWidget(_methods, 1);
    items->addLayout(advanceRow);
    items->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    _actions = new PaymentDialogActions(this);
    column->addWidget(_actions);
    // Confirming and cancelling go straight to the model, so the panel decides nothing about the
    // sale.
    connect(_actions, &PaymentDialogActions::confirmPressed, &_model, &PaymentDialogModel::safeConfirm);
    connect(_actions, &PaymentDialogActions::cancelPressed, &_model, &PaymentDialogModel::cancel);
    connect(_input, &PaymentInput::edited, &_model, &PaymentDialogModel::setAmountText);

    // Looked up before the first drawing, so a customer already in the model appears by name at
    // once.
    _fetchInitialCustomerName();
    refresh();
}

// Searches only the customers already loaded and asks for no more. If the id is not among them the
// name stays unset and the box keeps its hint, although the model does have a customer.
void PaymentCreditPanel::_fetchInitialCustomerName() {
    const std::optional<qint64> id = _model.creditCustomerId();
    if (!id || *id == PaymentDialogModel::kDefaultCustomerId) return;
    const auto* loaded = _deps.paginatedCustomers.get().state().value();
    if (!loaded) return;
    for (const CustomerModel& customer : *loaded)
        if (customer.id == *id) {
            _customerName = customer.name;
            return;
        }
}

QCoro::Task<void> PaymentCreditPanel::_openCustomerSearch() {
    // The panel may be destroyed while the dialog is open, so no member may be touched after the
    // wait until this pointer has been tested. A cancelled selection leaves the earlier customer
    // in place.
    QPointer<PaymentCreditPanel> self(this);
    auto asked = showSelectCustomerDialog(this, _deps);
    const std::optional<CustomerModel> chosen = co_await std::move(asked);
    if (!chosen || !self) co_return;
    // Refused before the name or the model changes, so an earlier valid choice survives the
    // mistake.
    if (chosen->id == PaymentDialogModel::kDefaultCustomerId) {
        ToastOptions options;
        options.kind = ToastKind::error;
        options.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
        Toast::showMessage(this, QString::fromUtf8(CheckoutProcessor::kCreditToDefault), options);
        co_return;
    }
    // Set before the model is told, so that a refresh caused by that call already finds the new
    // name.
    _customerName = chosen->name;
    _model.setCreditCustomer(chosen->id);
    // Tied to the panel: if it is destroyed within the 100 ms, the timer does not fire and the
    // model reference is not used.
    QTimer::singleShot(100, this, [this] { emit _model.focusRequested(); });
}

// Derives everything from the model's present state, so it can be called at any time and repeated
// without harm.
void PaymentCreditPanel::refresh() {
    payment_parts::sync(_print, _model);
    _debt->setText(_money(_model.remainingAmount()));
    const bool chosen = _model.creditCustomerId().has_value();
    // The error tone and the outlined box mark the customer as still required; once the model has
    // an id, the box loses its border and the title turns to the warning tone.
    const QColor tone = chosen ? look::warning(this) : look::error(this);
    _customerTitleIcon->setPixmap(AppIcons::pixmap(QStringLiteral("person_search"), tone, 20, devicePixelRatioF()));
    setAppTone(_customerTitle, chosen ? AppTone::warning : AppTone::error);
    _customerTitle->setStyleSheet(QStringLiteral("font-weight: 700;"));
    _customerBox->setStyleSheet(
        chosen ? QStringLiteral("#creditCustomerBox { border: none; }")
               : QStringLiteral("#creditCustomerBox { border: 1px solid %1; border-radius: 12px; background: %2; }")
                     .arg(look::withOpacity(look::error(this), 0.5).name(QColor::HexArgb),
                          look::withOpacity(look::error(this), 0.05).name(QColor::HexArgb)));
    // Three cases: a known name, a chosen customer whose name was not found, shown as the hint in
    // bold, and no customer, shown as the hint in the muted colour.
    if (_customerName) {
        _customerText->setText(*_customerName);
        _customerText->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    } else {
        _customerText->setText(QStringLiteral("Buscar por nombre, correo o teléfono..."));
        _customerText->setStyleSheet(chosen
                                         ? QStringLiteral("font-weight: 700; font-size: 14px;")
                                         : QStringLiteral("font-size: 14px; color: %1;").arg(look::muted(this).name()));
    }
    _input->display(_model.remainingAmount(), _model.currentPaidAmount(), _model.amountText(), _model.adjustMessage(),
                    _money, _model.amountProblem());
    _methods->setVisible(_model.showsAdvanceMethods());
    // Runs even while the methods are hidden, so the chips are up to date when they appear.
    rebuildChips();
    _actions->display(_model.canConfirmCredit(), false, _model.isProcessing(), _model.isSuccess());
}

void PaymentCreditPanel::rebuildChips() {
    // Joins the selected id, 0 for none, with the id and name of each method offered. With 2
    // selected out of 1 "Efectivo" and 2 "Tarjeta" the key is "2|1Efectivo|2Tarjeta"; selecting 1
    // changes its start and forces a rebuild. An equal key leaves the chips alone, so typing an
    // amount does not recreate them.
    QString key = QString::number(_model.advanceMethodId().value_or(0));
    for (const PaymentMethodModel& method : _model.offered()) key += u'|' + QString::number(method.id) + method.name;
    if (key == _chipsFor) return;
    _chipsFor = key;
    // A chip may be the sender of the change being shown: it goes later.
    while (QLayoutItem* item = _chips->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // Taken out of the chip area at once, because methodChips() and highlightedChip()
            // search its children and would still find the old chip until its deletion.
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own the widget, so each is freed
        // separately.
        delete item;
    }
    const QColor primary = look::primary(this);
    for (const PaymentMethodModel& method : _model.offered()) {
        // An empty selection equals no id, so no chip is highlighted until a method is set.
        const bool current = _model.advanceMethodId() == method.id;
        auto* chip = new QPushButton(method.name, _chipArea);
        chip->setObjectName(QStringLiteral("creditMethodChip"));
        // Kept as a property so that highlightedChip() can find the selection without reading the
        // style.
        chip->setProperty("highlighted", current);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setCursor(Qt::PointingHandCursor);
        // The numbers, not the positions, decide the filling: in the plain style %1 is the border
        // colour although %2, the text colour, stands first.
        chip->setStyleSheet(
            current ? QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 14px; "
                                     "padding: 6px 14px; font-weight: 700; }")
                          .arg(primary.name())
                    : QStringLiteral("QPushButton { color: %2; background: transparent; border: 1px solid %1; "
                                     "border-radius: 14px; padding: 6px 14px; }")
                          .arg(look::border(this).name(QColor::HexArgb), look::onSurface(this).name()));
        // Copied for the click handler, which runs long after the loop's reference is gone.
        const qint64 id = method.id;
        const QString name = method.name;
        connect(chip, &QPushButton::clicked, this, [this, id, name] { _model.setAdvanceMethod(id, name); });
        _chips->addWidget(chip);
    }
}

QStringList PaymentCreditPanel::methodChips() const {
    QStringList labels;
    // Asks whether refresh() hid the methods, not whether they are on screen, so the answer also
    // holds before the dialog is shown.
    if (_methods->isHidden()) return labels;
    for (auto* chip : _chipArea->findChildren<QPushButton*>()) labels << chip->text();
    return labels;
}

// Reads the chips whether or not the methods are hidden; the text is empty when none is selected.
QString PaymentCreditPanel::highlightedChip() const {
    for (auto* chip : _chipArea->findChildren<QPushButton*>())
        if (chip->property("highlighted").toBool()) return chip->text();
    return {};
}

#include "moc_payment_credit_panel.cpp"
