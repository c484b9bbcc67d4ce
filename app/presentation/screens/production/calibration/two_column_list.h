#pragma once
// Tiles in one column, or in two (alternating left and right) once the list
// is wide enough and holds enough of them. The coefficient tiles of a mass
// type take two columns from 360 px and 4 tiles; the mass-type cards take two
// whenever two of them fit side by side.

#include <QWidget>
#include <vector>

class QGridLayout;

class TwoColumnList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsFrom = 360;
    static constexpr int kTwoColumnsFromTiles = 4;
    static int columnsFor(int width, int tiles);

    struct Rule {
        int fromWidth = kTwoColumnsFrom;  // 0: as wide as two of the widest tile
        int fromTiles = kTwoColumnsFromTiles;
        int spacing = 10;
    };

    explicit TwoColumnList(std::vector<QWidget*> tiles, QWidget* parent = nullptr);
    TwoColumnList(std::vector<QWidget*> tiles, Rule rule, QWidget* parent = nullptr);
    int columns() const { return _columns; }
    // As narrow as one column, so that a narrow dialog can fall back to it.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int widestTile() const;
    void place(int width);

    std::vector<QWidget*> _tiles;
    Rule _rule;
    QGridLayout* _grid;
    int _columns = 0;
};
