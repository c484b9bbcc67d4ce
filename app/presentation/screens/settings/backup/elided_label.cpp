/*
 * Keeps the whole text in _full and shows a shortened copy, cut again from the full text after a
 * resize or a font or style change.
 */
#include "presentation/screens/settings/backup/elided_label.h"

#include <QEvent>
#include <QResizeEvent>

ElidedLabel::ElidedLabel(QString text, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
    setTextFormat(Qt::PlainText);
    // Ignored lets a layout squeeze the label below its text's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(_full);
    _fit();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _fit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) _fit();
}

void ElidedLabel::_fit() {
    // With no width yet, the text's own width stands in, so nothing is cut.
    const int room = width() > 0 ? width() : fontMetrics().horizontalAdvance(_full);
    setText(fontMetrics().elidedText(_full, Qt::ElideRight, room));
}

#include "moc_elided_label.cpp"
