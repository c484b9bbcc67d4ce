#pragma once
// The payment dialog over the sales screen: it pays the cart with one
// method, split over several, with change, or on credit to a registered
// customer, and closes with the payment result; it stores nothing. A click
// outside does not close it.
//
//   PaymentResult result = co_await showPaymentDialog(screen, deps);
//   if (result.confirmed) co_await CheckoutProcessor::processPaymentResult(screen, result, deps);

#include "domain/models/payment_result.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_model.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QMetaType>

class PaymentDialogContent;
class QStackedWidget;
class PaymentSuccessView;

class PaymentDialogContainer : public SurfacePanel {
    Q_OBJECT
public:
    // The dialog over the sale in `deps`: the cart's total, the
    // invoice settings' print and credit choices, the chosen customer.
    static PaymentDialogModel::Setup setupFrom(const VentasScreenDeps& deps);

    PaymentDialogContainer(const VentasScreenDeps& deps, PaymentDialogModel::Setup setup, QWidget* parent = nullptr);

    PaymentDialogModel& model() const { return *_model; }
    PaymentDialogContent* content() const { return _content; }
    bool showsLoading() const;
    bool showsSuccess() const;

    QSize sizeHint() const override { return {900, 560}; }
    QSize minimumSizeHint() const override { return {800, 500}; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void readMethods();

    VentasScreenDeps _deps;
    PaymentDialogModel* _model;
    QStackedWidget* _pages;
    PaymentDialogContent* _content;
    PaymentSuccessView* _success;
    bool _firstSelectionQueued = false;
    bool _contentShown = false;
};

Q_DECLARE_METATYPE(PaymentResult)

// Opens the dialog over the window of `context` and leaves it open; the
// layer closes with the result as a PaymentResult. Null without a dialog host.
PaymentDialogContainer* openPaymentDialog(QWidget* context, const VentasScreenDeps& deps);
// Opens the dialog and waits for its result; {"confirmed": false} when it is
// cancelled or closes without one.
QCoro::Task<PaymentResult> showPaymentDialog(QWidget* context, VentasScreenDeps deps);
