/*
 * Builds the form that records a partial or full payment against one invoice, then prints its
 * receipt. The constructor lays out the widgets once, and refresh() derives their enabled state,
 * messages and colours from the typed amount, the register's open closure and the processing flag.
 * Changes in the payment methods go through rebuildMethods(), which ends in refresh(). Confirming
 * runs the coroutine processPayment(): it checks the input again, stores the payment, reports it,
 * waits for the receipt, then reloads the lists and closes the dialog. Once stored, a payment
 * stands even if printing fails.
 */
#include "presentation/screens/accounts_receivable/invoice_payment_dialog.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "domain/models/app_currency.h"
#include "domain/receivables/debt_payment.h"
#include "domain/receivables/debt_payment_rules.h"
#include "presentation/overlays/dialog_close_button.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/receivables/receivables_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_printer.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px;"));
    return label;
}

}  // namespace

// The invoice is held by value, so the balance shown and checked here is the one handed in at
// opening and does not follow later changes to that invoice. The balances printed on the receipt
// come from the stored result instead.
InvoicePaymentDialog::InvoicePaymentDialog(const AccountsReceivableScreenDeps& deps, InvoiceModel invoice,
                                           QString customerName, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _invoice(std::move(invoice)), _customerName(std::move(customerName)) {
    setObjectName(QStringLiteral("InvoicePaymentDialog"));
    setShadow(Shadow::elevated);
    setMinimumWidth(440);
    setMaximumWidth(520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Registrar Abono"), this);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    header->addWidget(title, 1);
    QToolButton* close = dialogCloseButton(this, QStringLiteral("paymentClose"), look::onSurface(this), 20);
    header->addWidget(close);
    column->addLayout(header);

    const QColor error = look::error(this);
    _noRegister = new QFrame(this);
    _noRegister->setObjectName(QStringLiteral("paymentNoRegister"));
    // The rule is bound to the object name because a bare declaration would pass the border and
    // background on to the labels inside the frame.
    _noRegister->setStyleSheet(QStringLiteral("#paymentNoRegister { background: %1; border: 1px solid %2; "
                                              "border-radius: 10px; }")
                                   .arg(look::withOpacity(error, 0.08).name(QColor::HexArgb),
                                        look::withOpacity(error, 0.4).name(QColor::HexArgb)));
    auto* warningRow = new QHBoxLayout(_noRegister);
    warningRow->setContentsMargins(12, 10, 12, 10);
    auto* warningIcon = new QLabel(_noRegister);
    warningIcon->setPixmap(AppIcons::pixmap(QStringLiteral("warning"), error, 22, devicePixelRatioF()));
    warningRow->addWidget(warningIcon, 0, Qt::AlignTop);
    // The banner uses the refusal's own text, so the warning shown up front and the refusal for a
    // missing closure read the same.
    auto* warningText = new QLabel(QString::fromUtf8(DebtPaymentRefused::kNoOpenClosure), _noRegister);
    warningText->setWordWrap(true);
    setAppTone(warningText, AppTone::error);
    warningRow->addWidget(warningText, 1);
    column->addWidget(_noRegister);

    auto* invoicePanel = new QFrame(this);
    invoicePanel->setObjectName(QStringLiteral("paymentInvoicePanel"));
    invoicePanel->setStyleSheet(QStringLiteral("#paymentInvoicePanel { background: %1; border-radius: 12px; }")
                                    .arg(look::withOpacity(look::primary(this), 0.06).name(QColor::HexArgb)));
    auto* panelRow = new QHBoxLayout(invoicePanel);
    panelRow->setContentsMargins(14, 12, 14, 12);
    auto* who = new QVBoxLayout;
    auto* number = new QLabel(QStringLiteral("Factura #%1").arg(_invoice.id), invoicePanel);
    setAppTone(number, AppTone::primary);
    number->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    who->addWidget(number);
    auto* name = new QLabel(_customerName, invoicePanel);
    name->setStyleSheet(QStringLiteral("font-size: 14px;"));
    who->addWidget(name);
    panelRow->addLayout(who, 1);
    auto* owed = new QVBoxLayout;
    auto* owedCaption = new QLabel(QStringLiteral("Saldo Pendiente"), invoicePanel);
    setAppTone(owedCaption, AppTone::muted);
    owedCaption->setStyleSheet(QStringLiteral("font-size: 12px;"));
    owed->addWidget(owedCaption, 0, Qt::AlignRight);
    auto* balance = new QLabel(formatCurrencyRead(deps.generalSettings.get(), _invoice.balance), invoicePanel);
    balance->setObjectName(QStringLiteral("paymentBalance"));
    setAppTone(balance, AppTone::error);
    balance->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 18px;"));
    owed->addWidget(balance, 0, Qt::AlignRight);
    panelRow->addLayout(owed);
    column->addWidget(invoicePanel);

    column->addWidget(caption(QStringLiteral("Monto a abonar:"), this));
    // The validator accepts empty text and "1,234.50" but blocks the third decimal of "12.345" and
    // any minus sign. Commas count towards the 15 characters allowed before the point.
    auto* amountBox = new KeyboardFloatingField(
        [](QWidget* fieldParent) {
            auto* edit = new QLineEdit(fieldParent);
            edit->setMinimumHeight(52);
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            // An amount: digits, thousands commas and at most two decimals.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9,]{0,15}(\\.[0-9]{0,2})?")), edit));
            return edit;
        },
        QStringLiteral("Monto a abonar"), false, {}, this);
    // The cast gets back the line edit built by the lambda above. If that lambda returned another
    // kind of widget, this would be null and the next line would dereference it.
    _amount = qobject_cast<QLineEdit*>(amountBox->field());
    _amount->setObjectName(QStringLiteral("paymentAmount"));
    _amount->setPlaceholderText(QStringLiteral("0.00"));
    // refresh() touches widgets created further down, such as _confirm and _spinner. Text set on
    // the field inside the constructor before those exist would run it too early.
    connect(_amount, &QLineEdit::textChanged, this, &InvoicePaymentDialog::refresh);
    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(8);
    _symbol = new QLabel(currencySymbolRead(deps.generalSettings.get()), this);
    _symbol->setObjectName(QStringLiteral("paymentAmountSymbol"));
    amountRow->addWidget(_symbol);
    amountRow->addWidget(amountBox, 1);
    column->addLayout(amountRow);
    _overBalance = new QLabel(this);
    _overBalance->setObjectName(QStringLiteral("paymentOverBalance"));
    _overBalance->setText(QString::fromUtf8(DebtPaymentRefused::kExceedsBalance));
    setAppTone(_overBalance, AppTone::error);
    _overBalance->setStyleSheet(QStringLiteral("font-size: 13px;"));
    column->addWidget(_overBalance);

    column->addWidget(caption(QStringLiteral("Método de pago:"), this));
    // The order in which pages are added matters: rebuildMethods() selects index 0 for the busy
    // indicator and index 1 for the combo.
    _methodPages = new QStackedWidget(this);
    auto* loading = new QWidget(_methodPages);
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->addWidget(new BusyIndicator(24, loading), 0, Qt::AlignCenter);
    _methodPages->addWidget(loading);
    _methods = new QComboBox(_methodPages);
    _methods->setObjectName(QStringLiteral("paymentMethod"));
    _methods->setMinimumHeight(44);
    _methods->setPlaceholderText(QStringLiteral("Seleccione..."));
    _methodPages->addWidget(_methods);
    // The fixed height keeps the rows below from moving when the indicator gives way to the combo.
    _methodPages->setFixedHeight(48);
    column->addWidget(_methodPages);

    column->addSpacing(6);
    _confirm = new QPushButton(QStringLiteral("CONFIRMAR ABONO"), this);
    _confirm->setObjectName(QStringLiteral("paymentConfirm"));
    _confirm->setCursor(Qt::PointingHandCursor);
    _confirm->setMinimumHeight(50);
    // The button carries a layout of its own so the spinner sits centred on it; refresh() blanks
    // the button's text while the spinner shows.
    auto* confirmRow = new QHBoxLayout(_confirm);
    confirmRow->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(22, _confirm, Qt::white);
    confirmRow->addWidget(_spinner, 0, Qt::AlignCenter);
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    _spinner->hide();
    // The offered methods are copied into the coroutine's parameter. The returned task is dropped,
    // and the coroutine still runs to its end.
    connect(_confirm, &QPushButton::clicked, this, [this] { processPayment(_offered); });
    column->addWidget(_confirm);

    connect(&deps.fiscalClosure.get(), &NotifierBase::changed, this, &InvoicePaymentDialog::refresh);
    connect(&deps.paymentMethods.get(), &NotifierBase::changed, this, &InvoicePaymentDialog::rebuildMethods);
    // Comes last because it ends in refresh(), which needs all the widgets above. This call also
    // sets the first state of the banner, the fields and the button, and picks up methods loaded
    // before the dialog opened.
    rebuildMethods();
}

bool InvoicePaymentDialog::registerOpen() const { return _deps.fiscalClosure->state().openClosure.has_value(); }

// Refills the combo from the current state while keeping the user's choice where it is still
// offered. It runs at construction and on each change of the payment methods.
void InvoicePaymentDialog::rebuildMethods() {
    const PaymentMethodState& state = _deps.paymentMethods->state();
    // Read before clear(), which drops the current item along with its id.
    const QVariant chosen = _methods->currentData();
    _offered = DebtPaymentRules::offeredMethods(state.methods);
    _methods->clear();
    for (const PaymentMethodModel& method : _offered) _methods->addItem(method.name, method.id);
    // The choice is restored by id, not by position. If method 3 was chosen and only 1 and 2 are
    // offered now, findData() gives -1, which selects nothing and brings back the placeholder.
    // With no earlier choice the index is -1 as well, so the user has to pick one.
    _methods->setCurrentIndex(chosen.isValid() ? _methods->findData(chosen) : -1);
    _methodPages->setCurrentIndex(state.isLoading ? 0 : 1);
    refresh();
}

// Recomputes the whole visible state from scratch, so it can be called after any change and in any
// order. It changes neither the amount typed nor the method chosen.
void InvoicePaymentDialog::refresh() {
    const bool open = registerOpen();
    const double amount = DebtPaymentRules::parseAmount(_amount->text());
    // An amount above the maximum also counts as over the balance, and its message takes
    // precedence over the balance one.
    const bool tooLarge = Money::isAboveMax(amount);
    const bool over = tooLarge || DebtPaymentRules::exceedsBalance(amount, _invoice.balance);
    const bool enabled = DebtPaymentRules::canConfirm(open, _processing, amount, _invoice.balance);
    _noRegister->setVisible(!open);
    _amount->setEnabled(open);
    _methods->setEnabled(open);
    _overBalance->setText(tooLarge ? Money::aboveMaxMessage(currencySymbolRead(_deps.generalSettings.get()))
                                   : QString::fromUtf8(DebtPaymentRefused::kExceedsBalance));
    _overBalance->setVisible(over);
    const QColor tone = over ? look::error(this) : look::primary(this);
    // The whole sheet is set again on each call, as the border and text colours both turn to the
    // error tone when the amount is over. The normal border is written with its alpha, which a
    // plain name() would lose.
    _amount->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 0 12px; "
                                          "font-size: 22px; font-weight: 700; color: %2; } "
                                          "QLineEdit:focus { border: 2px solid %1; }")
                               .arg(over ? tone.name() : look::border(this).name(QColor::HexArgb),
                                    over ? tone.name() : look::onSurface(this).name()));
    _symbol->setStyleSheet(
        QStringLiteral("font-size: 22px; font-weight: 700; color: %1;").arg((over ? tone : look::muted(this)).name()));
    _confirm->setEnabled(enabled);
    // Unlike enabled, this leaves _processing out. While a payment runs the button is judged by
    // the input alone for its text colour, and the test on _processing below keeps its background
    // in the success colour instead of greying out.
    const bool valid = open && DebtPaymentRules::canConfirm(true, false, amount, _invoice.balance);
    _confirm->setText(_processing ? QString() : QStringLiteral("CONFIRMAR ABONO"));
    _spinner->setVisible(_processing);
    _confirm->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 12px; font-size: 16px; "
                       "font-weight: 700; }")
            .arg(valid ? QStringLiteral("white") : look::muted(this).name(),
                 valid || _processing ? look::success(this).name()
                                      : look::withOpacity(look::muted(this), 0.2).name(QColor::HexArgb)));
}

// The dialog may be destroyed while the receipt prints, so what is needed across that wait is
// copied into the coroutine: the dependencies, the methods and a guarded pointer to the dialog.
// After the co_await, members may be touched only once self has been checked.
QCoro::Task<void> InvoicePaymentDialog::processPayment(std::vector<PaymentMethodModel> offered) {
    QPointer<InvoicePaymentDialog> self(this);
    const AccountsReceivableScreenDeps deps = _deps;
    const std::optional<FiscalClosureModel> closure = deps.fiscalClosure->state().openClosure;
    // A closure with id 0 is treated like none at all, and the call ends without a message.
    if (!closure || closure->id == 0) co_return;
    // Both sides are rounded to cents before they are compared, so floating-point residue cannot
    // block paying in full: a balance of 99.999999 becomes 100.00 and an amount of 100.00 passes.
    const double amount = Money::roundToCents(DebtPaymentRules::parseAmount(_amount->text()));
    const double balance = Money::roundToCents(_invoice.balance);
    if (amount <= 0.0 || amount > balance) co_return;
    const QVariant chosen = _methods->currentData();
    if (!chosen.isValid()) {
        Toast::showMessage(this, QString::fromUtf8(kChooseMethod), ToastKind::error);
        co_return;
    }
    // Set before refresh(), which reads it for the button and the spinner. It stays set during
    // printing, when the event loop runs again and a second click could record the payment twice.
    // Only the two failure branches clear it.
    _processing = true;
    refresh();

    DebtPayment payment;
    payment.invoiceId = _invoice.id;
    payment.customerId = _invoice.customerId;
    payment.methodId = chosen.toLongLong();
    // The combo yields just the id, so the name for the receipt is looked up in the list passed
    // in.
    for (const PaymentMethodModel& method : offered)
        if (method.id == payment.methodId) payment.methodName = method.name;
    payment.amount = amount;
    if (const auto& user = deps.auth->state().user) payment.userId = user->id;
    // Two tests are needed: the state may hold no value yet, or hold a value that says there is no
    // shift. In either case workShiftId keeps its default.
    if (const auto* shift = deps.currentWorkShift->state().value(); shift && *shift) payment.workShiftId = (*shift)->id;
    // Drops the milliseconds: 10:15:30.750 is recorded as 10:15:30.
    payment.at = QDateTime::fromSecsSinceEpoch(deps.clock->now().toSecsSinceEpoch());

    StoredDebtPayment stored;
    try {
        // Nothing has suspended up to here, so both catch branches can use the dialog directly.
        // They leave it open with the amount still typed, ready for another try.
        stored = deps.receivables->recordPayment(payment);
    } catch (const DebtPaymentRefused& refused) {
        // A refusal is caught ahead of the general case so that its message appears as it is,
        // without the "Error al guardar" prefix.
        _processing = false;
        refresh();
        Toast::showMessage(this, exceptionMessage(refused), ToastKind::error);
        co_return;
    } catch (const std::exception& failure) {
        _processing = false;
        refresh();
        Toast::showMessage(this, QStringLiteral("Error al guardar: ") + exceptionMessage(failure), ToastKind::error);
        co_return;
    }

    // The payment is stored; what follows never undoes it.
    const auto& user = deps.auth->state().user;
    // Reported before printing, so a printer failure or a dialog closed meanwhile cannot prevent
    // it.
    deps.reportPayment(payment, stored, user ? std::optional<QString>(user->username) : std::nullopt);
    // The dialogs' host: its window's message outlives the dialog. The
    // top-level itself holds no message in the program, where the pages sit
    // inside the host's window.
    QPointer<QWidget> shown(DialogHost::of(this));
    // A printing failure is only logged; the reloads, the success message and the closing below
    // still follow.
    try {
        const BillingPreviewModel* design = deps.billingPreview->state().value();
        const GeneralSettingsModel* general = deps.generalSettings->state().value();
        // Falls back to CRC when the settings have not loaded or hold an empty currency code.
        const QString code =
            general && !general->currencyCode.isEmpty() ? general->currencyCode : QStringLiteral("CRC");
        PaymentReceipt receipt;
        receipt.context = this;
        receipt.currencySymbol = AppCurrencies::byCode(code).symbol;
        receipt.customerName = _customerName;
        receipt.invoiceId = _invoice.id;
        receipt.paymentMethod = payment.methodName;
        // Without a loaded design the receipt uses a default-constructed one.
        receipt.design = design ? *design : BillingPreviewModel{};
        // Balances, amount and date come from what was stored, not from the form, so the paper
        // matches the record.
        receipt.previousBalance = stored.balanceBefore;
        receipt.amountPaid = stored.payment.amount;
        receipt.remainingBalance = stored.balanceAfter;
        receipt.paymentDate = stored.payment.date;
        auto printing = deps.paymentReceiptPrinter->print(std::move(receipt));
        co_await std::move(printing);
    } catch (const std::exception& failure) {
        LogSink::debug(QStringLiteral("⚠️ Error disparando impresión del comprobante: ") +
                       exceptionMessage(failure));
    }
    if (!self) co_return;
    if (deps.invoices.made()) deps.invoices->loadInvoices();
    deps.currentShiftTotals->refresh();
    if (shown) Toast::showMessage(shown, QString::fromUtf8(kStored), ToastKind::success);
    // Kept last, as closing may take the dialog away and nothing after it uses a member.
    if (DialogLayer* layer = DialogLayer::of(this)) layer->close(true);
}

#include "moc_invoice_payment_dialog.cpp"
