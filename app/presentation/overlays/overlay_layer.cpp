/*
 * Keeps a window-wide widget the size of its parent and cuts its mask down to the areas of its
 * visible children. Event filters on the parent and on each child widget report the changes: the
 * parent's resize sets the geometry, and a child's move, resize, show or hide rebuilds the mask.
 */
#include "presentation/overlays/overlay_layer.h"

#include "presentation/overlays/dialog_host.h"

#include <QChildEvent>
#include <QEvent>
#include <QRegion>

OverlayLayer::OverlayLayer(OverlayKind kind, QWidget* parent) : QWidget(parent), _kind(kind) {
    setObjectName(QStringLiteral("overlayLayer%1").arg(int(kind)));
    setProperty(DialogHost::kAboveDialogsProperty, true);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    updateMask();
}

OverlayLayer* OverlayLayer::of(const QWidget* widget, OverlayKind kind) {
    // Starts at the widget itself and climbs, looking only at direct children on each level, so
    // the nearest layer of the kind wins.
    for (auto* w = widget; w; w = w->parentWidget())
        for (auto* layer : w->findChildren<OverlayLayer*>(QString(), Qt::FindDirectChildrenOnly))
            if (layer->kind() == kind) return layer;
    return nullptr;
}

bool OverlayLayer::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        // A child is normally still hidden when it is added, so it is the filter that brings its
        // area into the mask once it is shown.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
        updateMask();
    } else if (event->type() == QEvent::ChildRemoved) {
        updateMask();
    }
    return QWidget::event(event);
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == parentWidget()) {
        if (type == QEvent::Resize) setGeometry(parentWidget()->rect());
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::ShowToParent ||
               type == QEvent::HideToParent) {
        // These two events follow the child's own shown state, which is also what isHidden() tells
        // in updateMask.
        updateMask();
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayLayer::updateMask() {
    QRegion region;
    for (auto* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A child that lets the mouse through (a mere holder) takes no input here either.
        if (child->isHidden() || child->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        // A child's mask is in its own coordinates and must be moved to its position. Without one,
        // a child at (100, 100) of 50 by 20 gives an area from (84, 84) of 82 by 52.
        if (!child->mask().isEmpty())
            region += child->mask().translated(child->pos());
        else
            region += child->geometry().adjusted(-16, -16, 16, 16);  // room for shadows
    }
    // Empty, the layer lets everything through; it stays shown so that its
    // children appear the moment they are shown.
    setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

#include "moc_overlay_layer.cpp"
