#include "presentation/overlays/dialog_layer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

DialogLayer::DialogLayer(QWidget* content, DialogOptions options, QWidget* parent)
    : QWidget(parent), _content(content), _options(std::move(options)) {
    setObjectName(QStringLiteral("dialogLayer"));
    setFocusPolicy(Qt::StrongFocus);
    _content->setParent(this);
    _content->installEventFilter(this);
    _content->show();
    // Presses and keys go to the content's children, not to the content.
    qApp->installEventFilter(this);
}

DialogLayer* DialogLayer::of(const QWidget* widget) {
    for (auto* w = widget; w; w = w->parentWidget())
        if (auto* layer = qobject_cast<DialogLayer*>(const_cast<QWidget*>(w))) return layer;
    return nullptr;
}

void DialogLayer::close(const QVariant& result) {
    if (_finished) return;
    _finished = true;
    emit finished(result);
}

void DialogLayer::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), _options.barrierColor); }

void DialogLayer::resizeEvent(QResizeEvent*) { placeContent(); }

bool DialogLayer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == _content && type == QEvent::LayoutRequest) placeContent(_touched);
    if (!_touched && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && watched->isWidgetType() &&
        (watched == _content || _content->isAncestorOf(static_cast<QWidget*>(watched)))) {
        _touched = true;
        // Once touched, the window's other events need not pass through here.
        qApp->removeEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
}

void DialogLayer::placeContent(bool keepTop) {
    if (_options.fillWindow) {
        _content->setGeometry(rect());
        return;
    }
    const QRect room = rect().adjusted(_options.margin, _options.margin, -_options.margin, -_options.margin);
    QSize size = _content->sizeHint().expandedTo(_content->minimumSizeHint()).boundedTo(room.size());
    if (_content->hasHeightForWidth()) size.setHeight(qMin(_content->heightForWidth(size.width()), room.height()));
    if (_options.alignment & (Qt::AlignLeft | Qt::AlignRight)) size.setHeight(height());
    const QRect area = (_options.alignment & (Qt::AlignLeft | Qt::AlignRight)) ? rect() : room;
    const bool anchored = keepTop && (_options.alignment & Qt::AlignVCenter);
    const int top = _content->y();
    const auto place = [&](const QSize& taken) {
        QRect target = QStyle::alignedRect(layoutDirection(), _options.alignment, taken, area);
        // Down from where it stood, moved up only as far as the room asks.
        if (anchored) target.moveTop(std::max(area.top(), std::min(top, area.bottom() + 1 - taken.height())));
        _content->setGeometry(target);
    };
    place(size);
    // Content whose own limits refused that size is still placed by the size
    // it took, so that it stays centred.
    if (_content->size() != size) place(_content->size());
}

void DialogLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();  // the barrier swallows every press below the dialog
    if (_options.barrierDismissible && !_content->geometry().contains(event->position().toPoint())) dismiss();
}

void DialogLayer::keyPressEvent(QKeyEvent* event) {
    event->accept();  // nothing leaks to the page below
    if (event->key() == Qt::Key_Escape && _options.escapeDismissible) dismiss();
}

QList<QWidget*> DialogLayer::tabStops() const {
    QList<QWidget*> stops;
    for (auto* w : _content->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(const_cast<DialogLayer*>(this)))
            stops.append(w);
    if ((_content->focusPolicy() & Qt::TabFocus) && _content->isEnabled()) stops.prepend(_content);
    return stops;
}

void DialogLayer::focusFirst() {
    // A dialog names the field that takes the focus on opening as its focus
    // proxy (the amount of a form, the search of a picker); digits typed at
    // once go there.
    if (QWidget* proxy = _content->focusProxy();
        proxy && proxy->isEnabled() && proxy->isVisibleTo(this) && (proxy->focusPolicy() & Qt::TabFocus)) {
        proxy->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto stops = tabStops();
    if (stops.isEmpty())
        setFocus(Qt::OtherFocusReason);
    else
        stops.first()->setFocus(Qt::TabFocusReason);
}

// Tab cycles inside the dialog instead of wandering to the page underneath.
bool DialogLayer::focusNextPrevChild(bool next) {
    const auto stops = tabStops();
    if (stops.isEmpty()) return true;
    int at = stops.indexOf(focusWidget());
    at = at < 0 ? 0 : (at + (next ? 1 : -1) + stops.size()) % stops.size();
    stops[at]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

#include "moc_dialog_layer.cpp"
