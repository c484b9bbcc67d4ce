#pragma once
// A filled box with a thin border behind a group of mock-up lines.

#include <QColor>
#include <QWidget>

namespace print_preview {

class PreviewBox : public QWidget {
public:
    PreviewBox(QColor fill, QColor border, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _fill, _border;
};

// A horizontal line `thickness` high in `color`.
QWidget* rule(QWidget* parent, const QColor& color, int thickness = 1);

}  // namespace print_preview
