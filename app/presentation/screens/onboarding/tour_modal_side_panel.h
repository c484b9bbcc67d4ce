#pragma once
// The tour modal's left panel: the step's gradient (a change blends over
// 400 ms) under four translucent circles, the step's big icon growing in
// with an elastic curve, its side title and the progress dots. While
// celebrating it shows a check and "¡Listo!".

#include "core/timers.h"
#include "presentation/screens/onboarding/tour_gradient.h"
#include "presentation/screens/onboarding/tour_step.h"

#include <QWidget>

class QLabel;
class TourGrowingIcon;
class TourProgressDots;
class TourTween;

class TourModalSidePanel : public QWidget {
    Q_OBJECT
public:
    explicit TourModalSidePanel(Timers& timers, QWidget* parent = nullptr);

    void setStep(TourStep step, const TourStepContent& content, TourModalMode mode);
    // The corner radius of the card it sits in, on its left side.
    void setCornerRadius(double radius);
    // Lays the panel out again for the screen scaling in force.
    void applyScale();

    QString title() const;
    QString iconName() const;
    TourGradient gradient() const { return _to; }
    const TourProgressDots& dots() const { return *_dots; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TourTween* _blend;
    TourGradient _from;
    TourGradient _to;
    TourGrowingIcon* _icon;
    QLabel* _title;
    TourProgressDots* _dots;
    double _radius = 20;
    bool _shown = false;
    TourStep _step = TourStep::welcome;
    bool _celebrating = false;
};
