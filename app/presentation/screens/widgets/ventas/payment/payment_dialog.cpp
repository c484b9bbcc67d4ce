#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"

#include "core/providers/app_context.h"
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

PaymentDialogModel::Setup PaymentDialogContainer::setupFrom(AppContext& providers) {
    PaymentDialogModel::Setup setup;
    setup.total = providers.read(cartTotalProvider).state();
    if (const BillingSettingsModel* billing = providers.read(billingSettingsProvider).state().value()) {
        setup.printReceipt = billing->autoPrint;
        setup.creditSalesEnabled = billing->enableCreditSales;
    }
    if (const auto& customer = providers.read(selectedCustomerProvider).state()) setup.customerId = customer->id;
    setup.currencySymbol = currencySymbolRead(providers);
    return setup;
}

PaymentDialogContainer::PaymentDialogContainer(AppContext& providers, PaymentDialogModel::Setup setup, QWidget* parent)
    : SurfacePanel(20, parent), _providers(providers) {
    setObjectName(QStringLiteral("PaymentDialogContainer"));
    setShadow(Shadow::elevated);
    setMaximumSize(950, 600);
    _model = new PaymentDialogModel(setup, providers.read(timersProvider), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    auto* loading = new QWidget(_pages);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new BusyIndicator(40, loading), 0, Qt::AlignCenter);
    _pages->addWidget(loading);
    _content = new PaymentDialogContent(providers, *_model, _pages);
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
    PaymentMethodNotifier& methods = providers.read(paymentMethodProvider);
    connect(&methods, &NotifierBase::changed, this, &PaymentDialogContainer::readMethods);
    readMethods();
}

void PaymentDialogContainer::readMethods() {
    const PaymentMethodState& state = _providers.read(paymentMethodProvider).state();
    _model->setMethods(state.methods, state.isLoading);
}

bool PaymentDialogContainer::showsLoading() const { return _pages->currentIndex() == 0; }

bool PaymentDialogContainer::showsSuccess() const { return _pages->currentWidget() == _success; }

void PaymentDialogContainer::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    refresh();
}

void PaymentDialogContainer::refresh() {
    if (_model->isSuccess()) {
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
            _firstSelectionQueued = false;
            if (!_model->needsFirstSelection()) return;
            const auto [arrows, typed] = SaleKeyBuffer::take();
            _model->firstSelection(arrows, typed);
        });
    }
}

PaymentDialogContainer* openPaymentDialog(QWidget* context, AppContext& providers) {
    PaymentDialogContainer* dialog = nullptr;
    DialogOptions options;
    options.barrierDismissible = false;
    // Esc is the dialog's own cancel, which waits while a sale is confirmed.
    options.escapeDismissible = false;
    DialogHost::openOver(
        context,
        [&dialog, &providers] {
            dialog = new PaymentDialogContainer(providers, PaymentDialogContainer::setupFrom(providers));
            return dialog;
        },
        options);
    return dialog;
}

QCoro::Task<PaymentResult> showPaymentDialog(QWidget* context, AppContext& providers) {
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<std::optional<PaymentResult>> asked = DialogHost::ask<PaymentResult>(
        context,
        [&providers] { return new PaymentDialogContainer(providers, PaymentDialogContainer::setupFrom(providers)); },
        options);
    const std::optional<PaymentResult> answer = co_await std::move(asked);
    co_return answer.value_or(PaymentResult::cancelled());
}

#include "moc_payment_dialog.cpp"
