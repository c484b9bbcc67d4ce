#pragma once
// A vertical scroll area whose content takes the viewport's width and the
// height it needs at that width (its height-for-width), so grids that lay
// out by width scroll only when they really overflow.

#include <QScrollArea>

class WidthFitScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit WidthFitScroll(QWidget* content, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    bool _fitting = false;
};
