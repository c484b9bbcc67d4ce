/*
 * Keeps a stack of modal layers over the window and steers size, focus and the route tracker as
 * they come and go. open() wraps content in a DialogLayer; that layer's finished signal leads to
 * onFinished(), which takes it off the stack, and also wakes the coroutine waiting in present().
 * The host is shown while layers exist, and the focus goes back to the page when the last one
 * closes.
 */
#include "presentation/overlays/dialog_host.h"

#include "presentation/overlays/popup_route_tracker.h"

#include <qcoro/qcorosignal.h>
#include <QApplication>
#include <QEvent>
#include <QTimer>

DialogHost::DialogHost(PopupRouteTracker* tracker, QWidget* parent) : QWidget(parent), _tracker(tracker) {
    setObjectName(QStringLiteral("dialogHost"));
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    connect(qApp, &QApplication::focusChanged, this, &DialogHost::onFocusChanged);
}

DialogHost::~DialogHost() {
    // Layers torn down with the window give no answer: their askers are gone too.
    for (auto& layer : _layers)
        if (layer) layer->disconnect(this);
}

DialogHost* DialogHost::of(const QWidget* widget) {
    for (auto* w = widget; w; w = w->parentWidget())
        if (auto* host = w->findChild<DialogHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
    // The top-level window itself (what a screen's window() answers) holds
    // the host deeper down, inside the program's root widget.
    return widget ? widget->window()->findChild<DialogHost*>() : nullptr;
}

bool DialogHost::covers(const QWidget* widget) {
    const DialogHost* host = of(widget);
    const DialogLayer* layer = host ? host->top() : nullptr;
    if (!layer) return false;
    // Walking up from a widget in the top layer meets that layer, so it is not covered; one in a
    // lower layer or on the page does not.
    for (auto* w = widget; w; w = w->parentWidget())
        if (w == layer || w->property(kAboveDialogsProperty).toBool()) return false;
    return true;
}

bool DialogHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DialogHost::resizeEvent(QResizeEvent*) {
    for (auto& layer : _layers)
        if (layer) layer->setGeometry(rect());
}

DialogLayer* DialogHost::open(QWidget* content, const DialogOptions& options) {
    if (_layers.isEmpty()) {
        QWidget* focused = QApplication::focusWidget();
        // Recorded for the first layer only: a later one would find the focus in the dialog
        // beneath it, not on the page.
        _focusBefore = focused && focused->window() == window() && !isAncestorOf(focused) ? focused : nullptr;
    }
    auto* layer = new DialogLayer(content, options, this);
    layer->setGeometry(rect());
    _layers.append(layer);
    connect(layer, &DialogLayer::finished, this, [this, layer] { onFinished(layer); });
    show();
    raise();
    layer->show();
    layer->raise();
    layer->focusFirst();
    if (_tracker) _tracker->didPush(true);
    emit layersChanged();
    return layer;
}

QCoro::Task<QVariant> DialogHost::present(QWidget* content, DialogOptions options) {
    DialogLayer* layer = open(content, options);
    // open() connected onFinished() before this wait, so the layer is already off the stack when
    // the caller resumes.
    const QVariant result = co_await qCoro(layer, &DialogLayer::finished);
    co_return result;
}

void DialogHost::onFinished(DialogLayer* layer) {
    // Comes before hide(), which can move the focus: onFocusChanged() must then see the next layer
    // as top(), not the closing one. closeAll() also needs it for its loop to end.
    _layers.removeAll(layer);
    layer->hide();
    // The awaited answer is delivered by a queued call on the layer; deleting
    // it first (a close from inside event processing) would drop that call
    // and leave the waiting caller hanging.
    QTimer::singleShot(0, layer, [layer] { layer->deleteLater(); });
    if (_tracker) _tracker->didPop(true);
    if (_layers.isEmpty()) {
        hide();
        if (_focusBefore && _focusBefore->isVisible()) _focusBefore->setFocus(Qt::OtherFocusReason);
        _focusBefore = nullptr;
    } else if (auto* next = top()) {
        next->focusFirst();
    }
    emit layersChanged();
}

void DialogHost::closeAll() {
    while (auto* layer = top()) layer->dismiss();
}

void DialogHost::answerAllNow() {
    for (int round = 0; round < 8 && !_layers.isEmpty(); ++round) {
        // closeAll() empties _layers, so this copy is what still reaches the closed layers; its
        // pointers turn null if one is deleted meanwhile.
        const QList<QPointer<DialogLayer>> closing = _layers;
        closeAll();
        // The answers wait as queued calls on their layers.
        for (const auto& layer : closing)
            if (layer) QCoreApplication::sendPostedEvents(layer, QEvent::MetaCall);
    }
}

// Pulls the focus back when it lands on the page or in a lower layer; a null focus or another
// window is left alone.
void DialogHost::onFocusChanged(QWidget*, QWidget* now) {
    DialogLayer* layer = top();
    if (!layer || !now || now->window() != window()) return;
    if (layer->isAncestorOf(now) || layer == now) return;
    for (auto* w = now; w; w = w->parentWidget())
        if (w->property(kAboveDialogsProperty).toBool()) return;
    layer->focusFirst();
}

#include "moc_dialog_host.cpp"
