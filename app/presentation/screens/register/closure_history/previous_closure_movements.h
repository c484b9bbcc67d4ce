#pragma once
// A past closure's cash movements: one line per movement (arrow, "Ingreso" or
// "Retiro" with the method, the description in two lines at most, the amount
// without sign) and the panel of all the closure's movements.

#include "domain/models/cash_movement_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QLabel>
#include <QWidget>

// Word-wrapped text cut with an ellipsis after its second line.
class TwoLineText : public QLabel {
    Q_OBJECT
public:
    TwoLineText(QString text, QWidget* parent = nullptr);
    const QString& fullText() const { return _full; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    QString _full;
};

// One movement's line ("movementTile").
QWidget* movementTile(const CashMovementModel& movement, const RegisterScreenDeps& deps, QWidget* parent);

class PreviousClosureMovementsPanel : public QWidget {
    Q_OBJECT
public:
    enum class Shown { error, empty, list };

    PreviousClosureMovementsPanel(const RegisterScreenDeps& deps, qint64 closureId, QWidget* parent = nullptr);

    Shown shown() const { return _shown; }

private:
    Shown _shown = Shown::empty;
};
