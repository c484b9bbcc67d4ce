#pragma once
// A window-wide layer that only draws: it sits just above the overlay layer
// of its kind and lets every click through, so that rings, arrows and hints
// can be drawn over a spotlight without taking the clicks meant for the
// control below them.

#include "presentation/overlays/overlay_layer.h"

#include <QWidget>

class OverlayPaintLayer : public QWidget {
    Q_OBJECT
public:
    OverlayPaintLayer(OverlayKind kind, QWidget* parent);
    OverlayKind kind() const { return _kind; }

    // The paint layer of `kind` in the window holding `widget`, or null.
    static OverlayPaintLayer* of(const QWidget* widget, OverlayKind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OverlayKind _kind;
};
