#pragma once
// The card on top of the sales column: the number the next invoice will get,
// the change of the previous sale, and the customer of the sale being
// prepared, which "Cambiar" or a tap on the name changes and the cross puts
// back to "Consumidor final".

#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QPushButton;

class VentasHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAfterChoice{150};
    static constexpr std::chrono::milliseconds kAfterReset{100};
    static constexpr std::chrono::milliseconds kResetMessage{2000};

    VentasHeader(const VentasScreenDeps& deps, std::function<void()> restoreFocus, QWidget* parent = nullptr);

    // "#" and the number padded to six digits: 42 gives "#000042".
    static QString invoiceNumberText(qint64 next);

    QCoro::Task<void> openSelectCustomerDialog();
    void resetCustomer();

    QLabel* invoiceLabel() const { return _invoice; }
    QLabel* changeBadge() const { return _change; }
    QLabel* customerLabel() const { return _customer; }
    const QString& customerName() const { return _customerName; }
    QToolButton* resetButton() const { return _reset; }
    QPushButton* changeButton() const { return _choose; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void elideCustomer();

    VentasScreenDeps _deps;
    std::function<void()> _restoreFocus;
    QLabel* _invoice;
    QLabel* _change;
    QLabel* _customer;
    QToolButton* _reset;
    QPushButton* _choose;
    QString _customerName;
};
