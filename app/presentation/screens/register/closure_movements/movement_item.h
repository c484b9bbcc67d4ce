#pragma once
// One row of the register's movement lists, in the panel's look or in the
// look of the dialog of all movements. Cash movements open their detail on a
// tap, and their voucher can be printed again from there.

#include "presentation/screens/register/closure_movements/closure_movement_rows.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QFrame>

class MovementItem : public QFrame {
    Q_OBJECT
public:
    MovementItem(const RegisterScreenDeps& deps, ClosureMovementRow row, MovementItemVariant variant,
                 QWidget* parent = nullptr);

    const ClosureMovementRow& row() const { return _row; }
    QString amountText() const;

    QCoro::Task<void> showDetailDialog();
    QCoro::Task<void> reprintMovement();
    // Prints the row's voucher again; messages go to `messages` while it exists.
    static QCoro::Task<void> reprintMovement(QWidget* messages, RegisterScreenDeps deps, ClosureMovementRow row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RegisterScreenDeps _deps;
    ClosureMovementRow _row;
    MovementItemVariant _variant;
    class QLabel* _amount;
};
