#pragma once
// A white receipt strip of the roll's width, centred and never scaled, in a
// vertical scroll view that can be dragged. With no height limit it is as
// tall as its content.

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace print_preview {

class RollStrip : public QWidget {
public:
    explicit RollStrip(QWidget* parent);

    QWidget* strip() const { return _strip; }
    QVBoxLayout* stripLayout() const { return _stripLayout; }
    void setStripWidth(int width);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // After the strip's lines changed.
    void relayout();

private:
    QScrollArea* _scroll;
    QWidget* _strip;
    QVBoxLayout* _stripLayout;
};

}  // namespace print_preview
