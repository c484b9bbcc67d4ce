#include "presentation/screens/production/calibration/fitted_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

FittedScrollArea::FittedScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->installEventFilter(this);
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // What it holds grew or shrank: the dialog around it is fitted again,
    // so that products added to an empty list are not left in a short box.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize FittedScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    return {content->sizeHint().width() + verticalScrollBar()->sizeHint().width(), content->sizeHint().height()};
}

QSize FittedScrollArea::minimumSizeHint() const { return {0, 60}; }

#include "moc_fitted_scroll_area.cpp"
