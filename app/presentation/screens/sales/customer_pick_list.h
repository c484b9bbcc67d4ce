#pragma once
// The rows of the customer selection dialog: 76 px each, an avatar, the
// name and the e-mail, else the phone, else "Sin contacto"; the selected row
// in the primary colour with its name in bold and a return-key symbol. While
// the paged source has more, one last row stands for the next page.

#include "domain/models/customer_model.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <vector>

class CustomerPickModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 76;
    static constexpr int kMoreRole = Qt::UserRole + 1;
    static constexpr int kContactRole = Qt::UserRole + 2;
    static constexpr int kSelectedRole = Qt::UserRole + 3;

    using QAbstractListModel::QAbstractListModel;

    // `more`: a trailing row for the page still to come.
    void setCustomers(std::vector<CustomerModel> customers, bool more);
    void setSelected(int row);

    const std::vector<CustomerModel>& customers() const { return _customers; }
    bool hasMoreRow() const { return _more; }
    int selected() const { return _selected; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The line under the name.
    static QString contactOf(const CustomerModel& customer);

private:
    std::vector<CustomerModel> _customers;
    bool _more = false;
    int _selected = 0;
};

class CustomerPickDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
