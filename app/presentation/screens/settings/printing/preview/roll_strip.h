#pragma once
// A white receipt strip of the roll's width, centred and never scaled, in a
// vertical scroll view that can be dragged. With no height limit it is as
// tall as its content.

#include "presentation/screens/settings/printing/preview/preview_parts.h"

#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace print_preview {

class RollStrip : public QWidget {
public:
    explicit RollStrip(QWidget* parent);

    QWidget* strip() const { return _strip; }
    QVBoxLayout* stripLayout() const { return _stripLayout; }
    void setStripWidth(int width);
    double textScale() const { return _scale; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // After the strip's lines changed.
    void relayout();
    // A Courier line of `size` at the text scale, following later scales.
    QLabel* scaledLine(QWidget* parent, const char* objectName, const QString& text, double size, int weight,
                       const QColor& color, bool italic);
    // Keeps `label` at `size` times the text scale from now on.
    void keepScaled(QLabel* label, double size, int weight, bool italic = false);
    // The roll of a format: the strip's width and every kept line's size.
    void setRoll(const RollGeometry& geometry);

private:
    // Every line with its base size, so a change of format only resizes.
    struct ScaledLine {
        QLabel* label = nullptr;
        double size = 12;
        int weight = 400;
        bool italic = false;
    };

    QScrollArea* _scroll;
    QWidget* _strip;
    QVBoxLayout* _stripLayout;
    double _scale = 1.0;
    std::vector<ScaledLine> _lines;
};

}  // namespace print_preview
