#pragma once
// The rows under the sales search: up to 8 products with their id, barcode,
// stock badge and price pill, the highlighted one tinted. The row widgets are
// made once and refilled, so a keystroke only changes texts.

#include "domain/models/product_model.h"

#include <QFrame>
#include <functional>
#include <vector>

class QLabel;
class SearchResultRow;

class SearchResultsDropdown : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxHeight = 350;

    explicit SearchResultsDropdown(std::function<void(int row)> onSelected, QWidget* parent = nullptr);

    // The rows for the first shown results; `showStock` adds the badges.
    void setResults(const std::vector<ProductModel>& shown, bool showStock);
    void setHighlight(int row);

    int shownRows() const { return _shown; }
    int highlight() const { return _highlight; }
    SearchResultRow* row(int index) const { return _rows.at(std::size_t(index)); }

    QSize sizeHint() const override;

private:
    std::function<void(int)> _onSelected;
    std::vector<SearchResultRow*> _rows;
    std::vector<QFrame*> _dividers;
    int _shown = 0;
    int _highlight = -1;
};

class SearchResultRow : public QFrame {
    Q_OBJECT
public:
    explicit SearchResultRow(int index, QWidget* parent = nullptr);

    void fill(const ProductModel& product, bool showStock);
    void setHighlighted(bool on);

    QLabel* name() const { return _name; }
    QLabel* stock() const { return _stock; }
    QLabel* price() const { return _price; }

signals:
    void tapped(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    int _index;
    QString _fullName;
    QLabel* _name;
    QLabel* _id;
    QLabel* _barcode;
    QLabel* _stock;
    QLabel* _price;
    bool _highlighted = false;
};
