#include "presentation/screens/production/calibration/fitted_scroll_area.h"

#include <QScrollBar>

FittedScrollArea::FittedScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize FittedScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    return {content->sizeHint().width() + verticalScrollBar()->sizeHint().width(), content->sizeHint().height()};
}

QSize FittedScrollArea::minimumSizeHint() const { return {0, 60}; }

#include "moc_fitted_scroll_area.cpp"
