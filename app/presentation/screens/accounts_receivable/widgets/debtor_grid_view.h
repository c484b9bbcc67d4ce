#pragma once
// The debtors as a grid of cards (DebtorCard): the columns follow the
// width, 16 apart, each card 1.25 times as wide as it is high, painted by a
// delegate so that only the cards on screen cost anything. The card under
// the pointer grows to 103 % over 200 ms; a click opens its debtor.

#include "domain/receivables/debtor_groups.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

class QVariantAnimation;

class DebtorGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setDebtors(std::vector<Debtor> debtors, bool active);
    const Debtor& debtorAt(int row) const { return _debtors[std::size_t(row)]; }
    bool active() const { return _active; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Debtor> _debtors;
    bool _active = true;
};

class DebtorGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int kSpacing = 16;

    explicit DebtorGridView(QWidget* parent = nullptr);

    DebtorGridModel* debtors() const { return _model; }
    int columns() const;
    QRect cardRect(int row) const;
    int hoveredRow() const { return _hovered; }
    // 1 at rest, 1.03 for the card under the pointer once grown.
    qreal scaleOf(int row) const;

    // The texts a card shows.
    static QString badgeText(int invoiceCount);
    static QString debtText(const Debtor& debtor, bool active);
    static QString initialOf(const QString& name);

signals:
    void debtorPressed(const Debtor& debtor);

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutGrid();
    void setHovered(int row);

    DebtorGridModel* _model;
    QVariantAnimation* _grow;
    int _hovered = -1;
};

class DebtorCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DebtorCardDelegate(DebtorGridView* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DebtorGridView* _grid;
};
