#pragma once
// One closure of the history: its number, when it ended, and its balance in
// the status colours. A click opens its detail.

#include "domain/models/fiscal_closure_model.h"
#include "presentation/screens/register/closure_history/closure_history_view.h"

#include <QFrame>

class QLabel;

class PreviousClosureCard : public QFrame {
    Q_OBJECT
public:
    // `position` counts from 0; odd positions take the surface colour.
    PreviousClosureCard(FiscalClosureModel closure, int position, QWidget* parent = nullptr);

    const FiscalClosureModel& closure() const { return _closure; }
    const ClosureHistoryView::StatusLook& statusLook() const { return _look; }
    QString title() const;
    QString timeText() const;

signals:
    void pressed(const FiscalClosureModel& closure);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FiscalClosureModel _closure;
    ClosureHistoryView::StatusLook _look;
    QLabel* _title;
    QLabel* _time;
};
