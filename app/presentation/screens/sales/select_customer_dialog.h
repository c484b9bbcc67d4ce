#pragma once
// The dialog in which the cashier picks the customer of a sale: the paged
// customers by name, narrowed by name, e-mail or phone as the user types,
// driven by the arrows and Enter, with "Nuevo Cliente" to register one on
// the spot. Further pages are read as the list's last row comes into view,
// and while a search lists nobody, so every stored customer can be found.
//
//   std::optional<CustomerModel> chosen = co_await showSelectCustomerDialog(this, deps);
//   if (chosen) ...;   // none: closed with X, a click outside or Esc

#include "domain/models/customer_model.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>
#include <vector>

class AsyncStateView;
class CustomerPickModel;
class QLabel;
class QLineEdit;
class QListView;
class QVariantAnimation;

class SelectCustomerDialog : public SurfacePanel {
    Q_OBJECT
public:
    explicit SelectCustomerDialog(const VentasScreenDeps& deps, QWidget* parent = nullptr);

    // Whether the customer is listed for `query` (trimmed and lower-cased):
    // by name, e-mail or phone; an empty query lists everyone.
    static bool matches(const CustomerModel& customer, const QString& query);
    // Where the list scrolls to show row `index`; none when it is in view.
    static std::optional<int> scrollTargetFor(int index, int visibleHeight, int offset);

    const std::vector<CustomerModel>& listed() const;
    int selectedIndex() const { return _selected; }
    const QString& query() const { return _query; }
    QLineEdit* searchField() const { return _search; }
    QListView* list() const { return _list; }
    CustomerPickModel* model() const { return _model; }

    void moveSelection(int step);
    // Closes with the selected customer when this dialog is on top and
    // someone is listed.
    void pickSelected();
    void pick(int row);

    QSize sizeHint() const override { return {560, 640}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _openCreateCustomerModal();
    void rebuild();
    void setQuery(const QString& text);
    void _scrollToIndex(int index);
    void loadMoreIfShown();
    bool isTopmost() const;
    bool handleKey(QKeyEvent* event);

    VentasScreenDeps _deps;
    QString _query;
    int _selected = 0;
    QLineEdit* _search;
    AsyncStateView* _body;
    QLabel* _error;
    QListView* _list;
    CustomerPickModel* _model;
    QVariantAnimation* _scroll;
    QWidget* _moreIndicator = nullptr;
};

// Opens the dialog over the window of `context` and waits for the choice.
QCoro::Task<std::optional<CustomerModel>> showSelectCustomerDialog(QWidget* context, VentasScreenDeps deps);
