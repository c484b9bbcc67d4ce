#pragma once
// The framed panel: card surface, thin border, rounded corners, soft shadow
// and 24 of room around its child.

#include "presentation/widgets/common/surface_panel.h"

class AppCard : public SurfacePanel {
    Q_OBJECT
public:
    explicit AppCard(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return _child; }

private:
    QWidget* _child;
};
