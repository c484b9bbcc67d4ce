#pragma once
// One pending credit invoice in the debtor's details: number, date, the
// original total and what is still owed; "Ver detalle" shows its lines
// (read when first expanded) and "ABONAR" opens the payment dialog.

#include "domain/models/invoice_model.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

class AsyncStateView;
class QLabel;
class QPushButton;
class QVBoxLayout;

class ExpandableInvoiceCard : public SurfacePanel {
    Q_OBJECT
public:
    ExpandableInvoiceCard(const AccountsReceivableScreenDeps& deps, InvoiceModel invoice, QString customerName,
                          QWidget* parent = nullptr);

    const InvoiceModel& invoice() const { return _invoice; }
    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // Opens the payment dialog for this invoice.
    void pressPay();

private:
    void showItems();

    AccountsReceivableScreenDeps _deps;
    InvoiceModel _invoice;
    QString _customerName;
    bool _expanded = false;
    QWidget* _details;
    AsyncStateView* _itemsState;
    QWidget* _items;
    QVBoxLayout* _itemsColumn;
    QPushButton* _toggle;
};
