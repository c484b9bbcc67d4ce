#pragma once
// The customers as a grid of cards: the available width / 220 columns (2
// to 6), 16 apart, each card about 190 high, painted by a delegate so that
// only the cards on screen cost anything. Every customer but the default
// one gets an edit and a delete button, a lock without the right.

#include "domain/models/customer_model.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class CustomerGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCustomers(std::vector<CustomerModel> customers);
    const CustomerModel& customerAt(int row) const { return _customers[std::size_t(row)]; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<CustomerModel> _customers;
};

class CustomerGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 220;
    static constexpr int kSpacing = 16;
    static constexpr int kCardHeight = 190;
    static constexpr int kButton = 36;

    // `mayEdit` and `mayDelete` are asked at every paint and press.
    CustomerGridView(std::function<bool()> mayEdit, std::function<bool()> mayDelete, QWidget* parent = nullptr);

    static int columnsFor(int availableWidth);
    int columns() const;

    CustomerGridModel* customers() const { return _model; }
    // Whether the card of `row` carries the two buttons.
    static bool hasButtons(const CustomerModel& customer);
    // Where the card and its buttons are drawn, in viewport coordinates.
    QRect cardRect(int row) const;
    QRect editRect(int row) const;
    QRect deleteRect(int row) const;
    bool mayEdit() const { return _mayEdit(); }
    bool mayDelete() const { return _mayDelete(); }

    // Card geometry inside a grid cell, shared with the delegate.
    static QRect cardIn(const QRect& cell);
    static QRect editIn(const QRect& card);
    static QRect deleteIn(const QRect& card);

signals:
    void editPressed(const CustomerModel& customer);
    void deletePressed(const CustomerModel& customer);

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutGrid();

    std::function<bool()> _mayEdit;
    std::function<bool()> _mayDelete;
    CustomerGridModel* _model;
};

class CustomerCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CustomerCardDelegate(CustomerGridView* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CustomerGridView* _grid;
};
