#pragma once
// Lays its items out in equal columns, as many as fit with cells no wider
// than a maximum, row after row. A cell's height is fixed or follows its
// width by an aspect ratio. It does not scroll: the page around it does.

#include <QLayout>
#include <QList>
#include <functional>

class ExtentGridLayout : public QLayout {
public:
    ExtentGridLayout(int maxCellWidth, int gap, QWidget* parent = nullptr);
    ~ExtentGridLayout() override;

    // Either a fixed height or width / aspect ratio.
    void setCellHeight(int height);
    void setAspectRatio(double ratio);
    // Columns chosen by the available width instead of the maximum cell width.
    void setColumnRule(std::function<int(int width)> rule);
    int columnsFor(int width) const;
    int cellWidthFor(int width) const;
    int cellHeightFor(int cellWidth) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool place) const;
    int shownCount() const;

    QList<QLayoutItem*> _items;
    int _maxCellWidth;
    int _gap;
    int _cellHeight = 0;
    double _aspectRatio = 0;
    std::function<int(int)> _columnRule;
};
