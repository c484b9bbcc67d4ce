#pragma once
// A white A4 sheet laid out at its design width and drawn scaled down
// uniformly (never up) to fit the space it is given; with no height limit the
// width alone decides. The sheet's labels stay real widgets, so a new record
// only changes them and the sheet is drawn again.

#include <QWidget>

namespace print_preview {

class ScaledSheet : public QWidget {
public:
    ScaledSheet(QSize designSize, QWidget* parent);

    // Where the blocks go; laid out at the design width, shown only scaled.
    QWidget* sheet() const { return _sheet; }
    // The sheet's height at the design width: at least the design height.
    int sheetHeight() const { return _sheetHeight; }
    // The factor the sheet is drawn at in a space of `size`.
    double scaleFor(QSize size) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // After the blocks changed: lays the sheet out again and redraws.
    void relayout();
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize _design;
    QWidget* _clip;
    QWidget* _sheet;
    int _sheetHeight;
};

}  // namespace print_preview
