#pragma once
// The page of "/clientes": every customer as a card, the name filter, and
// the gated add, edit and delete through the customer form. The default
// customer is shown without buttons.

#include "domain/models/customer_model.h"
#include "presentation/screens/customers/customers_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <vector>

class AsyncStateView;
class CustomerGridView;
class QLineEdit;
class QPushButton;

class CustomerScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDeleteRefused = "No se puede eliminar: el cliente tiene ventas o pagos registrados.";

    explicit CustomerScreen(CustomersScreenDeps deps, QWidget* parent = nullptr);

    CustomerGridView* grid() const { return _grid; }
    // The customers the filter leaves, in list order.
    static std::vector<CustomerModel> filtered(const std::vector<CustomerModel>& customers, const QString& search);

    void pressAdd();
    void pressEdit(const CustomerModel& customer);
    QCoro::Task<void> pressDelete(CustomerModel customer);

private:
    void showList();
    void _showAccessDenied();
    bool can(const char* key) const;

    CustomersScreenDeps _deps;
    QString _searchText;
    QLineEdit* _search;
    QPushButton* _clear;
    AsyncStateView* _body;
    CustomerGridView* _grid;
};
