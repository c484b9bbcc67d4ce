#pragma once
// The sale's panel from the right edge: header with "Reimprimir" and close,
// its lines, total, payments and change, and "Anular Factura" (or "Venta
// anulada"). The sale is shown as it was handed over; it is not read again
// while the panel is open.

#include "domain/models/invoice_model.h"
#include "domain/models/payment_model.h"
#include "presentation/screens/home/home_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

// 40 % of a window at least 900 wide, else 85 %.
int saleDetailWidth(int windowWidth);

// Opens the panel over the window of `context`; returns at once.
void showEditModal(QWidget* context, const HomeScreenDeps& deps, const InvoiceModel& invoice);

class SaleDetailPanel : public QFrame {
    Q_OBJECT
public:
    SaleDetailPanel(const HomeScreenDeps& deps, InvoiceModel invoice, QWidget* parent = nullptr);

    const InvoiceModel& invoice() const { return _invoice; }
    const std::vector<PaymentModel>& payments() const { return _payments; }
    // The change: the payments' change given, absent counting 0.
    static double changeOf(const std::vector<PaymentModel>& payments);

    QCoro::Task<void> reprint();
    QCoro::Task<void> voidSale();

private:
    QCoro::Task<void> _loadPayments();
    void _buildSummary();
    void _styleVoidButton();

    HomeScreenDeps _deps;
    InvoiceModel _invoice;
    std::vector<PaymentModel> _payments;
    QVBoxLayout* _summary;
    QPushButton* _void = nullptr;
};
