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

// A rounded badge drawn by hand: the rows refill theirs on every keystroke,
// and a style sheet per change would cost more than the search itself.
class PillLabel : public QWidget {
    Q_OBJECT
public:
    explicit PillLabel(QWidget* parent = nullptr);
    void setPill(const QString& text, const QColor& ink, const QColor& fill);
    const QString& text() const { return _text; }
    void setBold(bool bold);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    QColor _ink;
    QColor _fill;
};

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
    PillLabel* stock() const { return _stock; }
    PillLabel* price() const { return _price; }

signals:
    void tapped(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void elide();
    void paintPrice();

    int _index;
    QString _fullName;
    QString _priceText;
    QLabel* _name;
    QLabel* _id;
    QLabel* _barcode;
    PillLabel* _stock;
    PillLabel* _price;
    bool _highlighted = false;
};
