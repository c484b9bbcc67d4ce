#pragma once
// One option in the payment dialog's list: the method's name (bold and in
// the primary colour when selected), "Abonado: " with what is recorded on
// it, and a check mark at its right end when selected or paid.

#include <QFrame>
#include <functional>

class QLabel;

class PaymentOptionButton : public QFrame {
    Q_OBJECT
public:
    PaymentOptionButton(const QString& label, QWidget* parent = nullptr);

    // `recorded` above 0 shows "Abonado: " with `recordedText`.
    void display(bool selected, double recorded, const QString& recordedText);
    QString label() const;
    QString recordedText() const;
    bool isSelected() const { return _selected; }

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elide();

    QLabel* _label;
    QLabel* _recorded;
    QLabel* _check;
    bool _selected = false;
};
