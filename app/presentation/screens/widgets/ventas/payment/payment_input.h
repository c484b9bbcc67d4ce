#pragma once
// The amount field of the payment dialog: "Paga con:", the field with the
// currency's symbol in front, and the status line under it ("Ingrese un
// monto", "CAMBIO:", "FALTA:" or the adjust message). It holds no rule of
// its own: edits go out through `edited`, the keys to the content.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

class PaymentInput : public QWidget {
    Q_OBJECT
public:
    // `currencySymbol` goes in front of the field, followed by a blank.
    PaymentInput(const QString& currencySymbol, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QString statusText() const;

    // Shows the state: the field's text (left alone when it already reads
    // so, keeping the caret), the status for `typed` against `remaining`,
    // amounts written by `money`; a `problem` with the amount is shown instead.
    void display(double remaining, double typed, const QString& text, const std::optional<QString>& adjustMessage,
                 const std::function<QString(double)>& money, const std::optional<QString>& problem = std::nullopt);

signals:
    void edited(const QString& text);

private:
    QFrame* _box;
    QLineEdit* _field;
    QLabel* _statusIcon;
    QLabel* _status;
    bool _adjusting = false;
};
