/*
 * Builds the payment dialog and picks which of three stacked pages it shows: a spinner while the
 * payment methods load, the payment form, or the success view. The container owns a model that
 * holds the payment state; its changes run refresh(), which picks the page, and changes in the
 * payment methods are copied into it by readMethods(). The model ends the dialog by emitting
 * finished, whose result closes the dialog layer around it. Of the two free functions that open
 * it, one returns the widget at once and the other waits for the result.
 */
#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"

#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_content.h"
#include "presentation/screens/widgets/ventas/payment/payment_success_view.h"
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"
#include "presentation/utils/currency_format.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

PaymentDialogModel::Setup PaymentDialogContainer::setupFrom(const VentasScreenDeps& deps) {
    PaymentDialogModel::Setup setup;
    setup.total = deps.cartTotal.get().state();
    // While the billing settings have no value, printing and credit keep the defaults of Setup.
    if (const BillingSettingsModel* billing = deps.billingSettings.get().state().value()) {
        setup.printReceipt = billing->autoPrint;
        setup.creditSalesEnabled = billing->enableCreditSales;
    }
    if (const auto& customer = deps.selectedCustomer.get().state()) setup.customerId = customer->id;
    setup.currencySymbol = currencySymbolRead(deps.generalSettings.get());
    return setup;
}

PaymentDialogContainer::PaymentDialogContainer(const VentasScreenDeps& deps, PaymentDialogModel::Setup setup,
                                               QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps) {
    setObjectName(QStringLiteral("PaymentDialogContainer"));
    setShadow(Shadow::elevated);
    setMaximumSize(950, 600);
    // Made before the pages, because the content takes a reference to it.
    _model = new PaymentDialogModel(setup, deps.timers.get(), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    auto* loading = new QWidget(_pages);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new BusyIndicator(40, loading), 0, Qt::AlignCenter);
    // The spinner has to be added first: showsLoading() and refresh() address this page as index
    // 0.
    _pages->addWidget(loading);
    // The content keeps a reference to the deps, so it is given the member copy and not the
    // caller's argument, which may end sooner.
    _content = new PaymentDialogContent(_deps, *_model, _pages);
    _pages->addWidget(_content);
    _success = new PaymentSuccessView(_pages);
    _pages->addWidget(_success);
    column->addWidget(_pages);

    connect(_model, &PaymentDialogModel::changed, this, &PaymentDialogContainer::refresh);
    connect(_model, &PaymentDialogModel::refused, this, [this](const QString& message) {
        ToastOptions options;
        options.kind = ToastKind::error;
        options.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
        Toast::showMessage(this, message, options);
    });
    connect(_model, &PaymentDialogModel::finished, this, [this](const PaymentResult& result) {
        if (DialogLayer* layer = DialogLayer::of(this)) layer->close(QVariant::fromValue(result));
    });
    PaymentMethodNotifier& methods = deps.paymentMethods.get();
    connect(&methods, &NotifierBase::changed, this, &PaymentDialogContainer::readMethods);
    // The methods may be loaded already, with no change left to announce them, so the present
    // state is read once by hand. The model's signals are connected by now, so what this read
    // changes reaches refresh().
    readMethods();
}

void PaymentDialogContainer::readMethods() {
    const PaymentMethodState& state = _deps.paymentMethods.get().state();
    _model->setMethods(state.methods, state.isLoading);
}

bool PaymentDialogContainer::showsLoading() const { return _pages->currentIndex() == 0; }

bool PaymentDialogContainer::showsSuccess() const { return _pages->currentWidget() == _success; }

// refresh() stops short while the widget is hidden, so the first focus and first selection are
// left for this call.
void PaymentDialogContainer::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    refresh();
}

void PaymentDialogContainer::refresh() {
    // Success is tested before loading, so a reload of the methods cannot put the spinner over the
    // finished sale.
    if (_model->isSuccess()) {
        // enter() runs only on the switch to the page, so later changes do not start it again.
        if (_pages->currentWidget() != _success) {
            _pages->setCurrentWidget(_success);
            _success->enter();
        }
        if (_model->isFading()) _success->fadeOut();
        return;
    }
    if (_model->isLoading()) {
        _pages->setCurrentIndex(0);
        return;
    }
    _pages->setCurrentWidget(_content);
    _content->refresh();
    if (!isVisible()) return;
    if (!_contentShown) {
        _contentShown = true;
        _model->contentShown();
        _content->setFocus(Qt::OtherFocusReason);
    }
    if (_model->needsFirstSelection() && !_firstSelectionQueued) {
        _firstSelectionQueued = true;
        // After the frame, as the keys typed while the dialog opened are replayed.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the test, so that a later refresh can queue another try. The need is
            // tested again because an option may have been chosen in between, and the buffered
            // keys are taken only if they will be used.
            _firstSelectionQueued = false;
            if (!_model->needsFirstSelection()) return;
            const auto [arrows, typed] = SaleKeyBuffer::take();
            _model->firstSelection(arrows, typed);
        });
    }
}

PaymentDialogContainer* openPaymentDialog(QWidget* context, const VentasScreenDeps& deps) {
    PaymentDialogContainer* dialog = nullptr;
    DialogOptions options;
    options.barrierDismissible = false;
    // Esc is the dialog's own cancel, which waits while a sale is confirmed.
    options.escapeDismissible = false;
    // The builder fills the local pointer by reference, so it stays null if the host never runs
    // it.
    DialogHost::openOver(
        context,
        [&dialog, &deps] {
            dialog = new PaymentDialogContainer(deps, PaymentDialogContainer::setupFrom(deps));
            return dialog;
        },
        options);
    return dialog;
}

// The deps come by value so that the coroutine holds its own copy while it is suspended; the
// builder refers to that copy.
QCoro::Task<PaymentResult> showPaymentDialog(QWidget* context, VentasScreenDeps deps) {
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<std::optional<PaymentResult>> asked = DialogHost::ask<PaymentResult>(
        context, [&deps] { return new PaymentDialogContainer(deps, PaymentDialogContainer::setupFrom(deps)); },
        options);
    const std::optional<PaymentResult> answer = co_await std::move(asked);
    co_return answer.value_or(PaymentResult::cancelled());
}

#include "moc_payment_dialog.cpp"
