#pragma once
// The payment dialog's button bar: "CANCELAR" with its "ESC" key badge and
// the confirm button, whose face tells what Enter does: "CONFIRMAR" with
// "F2 / Enter", "AGREGAR PAGO" with "F3" for a partial payment, a progress
// mark while the sale is processed and a check mark once it is done.

#include <QWidget>

class BusyIndicator;
class QLabel;
class QPushButton;

class PaymentDialogActions : public QWidget {
    Q_OBJECT
public:
    explicit PaymentDialogActions(QWidget* parent = nullptr);

    void display(bool enabled, bool partial, bool processing, bool success);

    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }
    // The confirm button's text and key badge as shown; empty while the
    // progress or check mark shows.
    QString confirmText() const;
    QString confirmBadge() const;

signals:
    void cancelPressed();
    void confirmPressed();

private:
    QPushButton* _cancel;
    QPushButton* _confirm;
    QLabel* _confirmText;
    QLabel* _confirmBadge;
    BusyIndicator* _progress;
    QLabel* _done;
};
