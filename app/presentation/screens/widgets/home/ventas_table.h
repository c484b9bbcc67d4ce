#pragma once
// The open closure's sales, newest first (same second: higher number
// first): number and "ANULADA" badge, lines, total, payment chips, cashier,
// and the "Ver" and void buttons. One painted row per sale, no widgets;
// only the rows on screen are drawn, and a row's lines and payments are read
// when it is first drawn and kept for the run. The buttons keep their width
// at the right edge; at least 640 wide (a dashboard at 1024 px shows it
// whole), a narrower table scrolls sideways.

#include "domain/models/invoice_model.h"
#include "domain/models/payment_model.h"
#include "presentation/screens/home/home_screen_deps.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>
#include <vector>

class QStackedWidget;
class QTableView;
class QLabel;
struct PaymentMethodState;

namespace ventas {
// The chip of one payment: the method's name or "M-<id>", "Crédito " before
// it for a credit sale, cut to 17 characters and "." beyond 18.
QString chipText(const std::optional<QString>& methodName, qint64 methodId, bool isCredit);
// The total; a credit sale with an advance adds " (<advance>)" in whole units.
QString totalText(const QString& formattedTotal, bool isCredit, const std::vector<PaymentModel>* payments);
// Newest first; the same date and time: higher id first.
void sortNewestFirst(std::vector<InvoiceModel>& invoices);
}  // namespace ventas

class VentasTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { idColumn, detailColumn, totalColumn, paymentColumn, cashierColumn, actionsColumn, columnCount_ };

    using QAbstractTableModel::QAbstractTableModel;
    void setInvoices(std::vector<InvoiceModel> invoices);
    const InvoiceModel& invoiceAt(int row) const { return _invoices[std::size_t(row)]; }
    const std::vector<InvoiceModel>& invoices() const { return _invoices; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<InvoiceModel> _invoices;
};

class VentasTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 640;
    static constexpr int kButton = 40;
    // "Ver" and the void button with the cell's padding either side.
    static constexpr int kActionsWidth = 2 * kButton + 8 + 2 * 12;

    explicit VentasTable(HomeScreenDeps deps, QWidget* parent = nullptr);

    QTableView* view() const { return _view; }
    VentasTableModel* model() const { return _model; }
    // "loading", "error", "noClosure", "empty" or "table".
    QString shownState() const;

    // What a row shows, as painted.
    QStringList detailLines(int row) const;
    QString totalText(int row) const;
    // "Pend." alone while the payments are not cached.
    QStringList paymentChips(int row) const;
    QString cashierText(int row) const;
    QString voidToolTip(int row) const;
    bool voidLocked(int row) const;
    // Where a row's buttons are drawn, in viewport coordinates.
    QRect viewRect(int row) const;
    QRect voidRect(int row) const;

    // The buttons, as a press on them runs them.
    void pressView(int row);
    void pressVoid(int row);

    // Asks for the payments of a drawn row that are not cached yet (once).
    void requestPayments(qint64 invoiceId) const;
    // The row is taller than it is drawn: make room.
    void ensureRowHeight(int row, int height) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void layoutColumns();

    HomeScreenDeps _deps;
    VentasTableModel* _model;
    QTableView* _view;
    QStackedWidget* _states;
    QLabel* _error;
};

class VentasRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit VentasRowDelegate(VentasTable* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QRect voidIn(const QRect& cell);
    static QRect viewIn(const QRect& cell);

private:
    VentasTable* _table;
};
