#pragma once
// The bar at the bottom of the guided screens: the step's icon on the tour's
// accent gradient, "TUTORIAL · PASO n DE 5" over the step's bar title, and
// "Ver instrucciones". It places itself 48 above the bottom of its parent,
// centred, at most min(760, width − 32) wide, and enters in 300 ms.

#include "presentation/screens/onboarding/tour_step.h"

#include <QFrame>
#include <QPropertyAnimation>
#include <functional>

class QLabel;

class TourStepBar : public QFrame {
    Q_OBJECT
public:
    TourStepBar(TourStep step, const TourStepContent& content, std::function<void()> onPressed,
                QWidget* parent = nullptr);

    QString stepText() const;
    QString titleText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place(double lower = 0);

    QLabel* _step;
    QLabel* _title;
    QString _fullTitle;
    QPropertyAnimation* _enter = nullptr;
};
