#pragma once
// A table of the print mock-ups: rows of plain-text cells over columns of
// flexible width shares. Hidden columns leave the row; with positional shares
// the columns after a hidden one take the earlier shares.

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;

namespace print_preview {

class PreviewTable : public QWidget {
public:
    struct Column {
        double share = 1;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    // none: no lines and no band; rules: a line under every row, none above
    // or at the sides; grid: a full grid.
    enum class Lines { none, rules, grid };

    PreviewTable(std::vector<Column> columns, Lines lines, bool positionalShares, QWidget* parent);

    // One row; a title row sits on a grey band. `alignments` overrides the
    // columns' alignments when given.
    std::vector<QLabel*> addRow(const QString& objectName, const QStringList& texts, const std::vector<QFont>& fonts,
                                bool title = false, const std::vector<Qt::Alignment>& alignments = {});
    QWidget* row(int index) const { return _rows.at(index).widget; }
    void setColumnVisible(int column, bool visible);
    // The shares of the columns shown, in order.
    std::vector<double> shownShares() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QWidget* widget = nullptr;
        bool title = false;
        std::vector<QLabel*> cells;
    };
    void applyShares(const Row& row);

    std::vector<Column> _columns;
    std::vector<bool> _shown;
    Lines _lines;
    bool _positional;
    std::vector<Row> _rows;
};

}  // namespace print_preview
