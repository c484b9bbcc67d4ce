/*
 * Keeps a window-wide widget for drawing at the size of its parent, with neither mouse input nor
 * focus. It needs no mask, unlike the overlay layer, since the whole widget is transparent to the
 * mouse.
 */
#include "presentation/overlays/overlay_paint_layer.h"

#include "presentation/overlays/dialog_host.h"

#include <QEvent>

OverlayPaintLayer::OverlayPaintLayer(OverlayKind kind, QWidget* parent) : QWidget(parent), _kind(kind) {
    setObjectName(QStringLiteral("overlayPaintLayer%1").arg(int(kind)));
    setProperty(DialogHost::kAboveDialogsProperty, true);
    setAttribute(Qt::WA_NoSystemBackground);
    // Qt skips a mouse-transparent widget together with all its children.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (parent) {
        parent->installEventFilter(this);
        // The filter reports only later resizes, so the first size is taken here.
        setGeometry(parent->rect());
    }
}

OverlayPaintLayer* OverlayPaintLayer::of(const QWidget* widget, OverlayKind kind) {
    // The search climbs from the widget and takes the first level with a layer of this kind among
    // its direct children.
    for (auto* w = widget; w; w = w->parentWidget())
        for (auto* layer : w->findChildren<OverlayPaintLayer*>(QString(), Qt::FindDirectChildrenOnly))
            if (layer->kind() == kind) return layer;
    return nullptr;
}

bool OverlayPaintLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

#include "moc_overlay_paint_layer.cpp"
