#pragma once
// A window-wide layer above the dialogs (support chat, phone requests,
// onboarding tour, floating fields). It takes input only where its own
// widgets are (inside the mask of one that has a mask); everywhere else
// clicks reach what lies below.

#include <QWidget>

// Bottom to top, all above the dialogs.
enum class OverlayKind { FloatingFields, OnboardingTour, PhoneRequests, SupportChat };

class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    OverlayLayer(OverlayKind kind, QWidget* parent);
    OverlayKind kind() const { return _kind; }

    // The layer of `kind` in the window holding `widget`, or null.
    static OverlayLayer* of(const QWidget* widget, OverlayKind kind);

    // A child that changed its mask tells the layer, which takes input only
    // inside it (a spotlight lets presses through its hole).
    void childMaskChanged() { updateMask(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateMask();

    OverlayKind _kind;
};
