/*
 * Sizes the scrolled content by hand: fit() runs on each resize of the area and whenever the
 * content's layout asks for a new pass.
 */
#include "presentation/screens/payroll/widgets/width_fit_scroll.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

WidthFitScroll::WidthFitScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves the content's size to fit() alone.
    setWidgetResizable(false);
    setWidget(content);
    content->installEventFilter(this);
}

void WidthFitScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

bool WidthFitScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) fit();
    return QScrollArea::eventFilter(watched, event);
}

void WidthFitScroll::fit() {
    QWidget* content = widget();
    // Activating the layout or resizing the content can lead back here; the flag stops that
    // recursion.
    if (!content || _fitting) return;
    _fitting = true;
    if (QLayout* layout = content->layout()) layout->activate();
    // No frame and no horizontal bar: the area's own size is the room.
    int width = this->width();
    int height = content->heightForWidth(width);
    // If content needs 450 at width 600 in an area 400 high, a 14 wide bar leaves 586, and the
    // height is measured again.
    if (height > this->height()) {  // overflowing: the scroll bar takes its share
        width -= verticalScrollBar()->sizeHint().width();
        height = content->heightForWidth(width);
    }
    // A negative height means the content has no height-for-width.
    if (height < 0) height = content->sizeHint().height();
    content->resize(width, std::max(height, this->height()));
    _fitting = false;
}

#include "moc_width_fit_scroll.cpp"
