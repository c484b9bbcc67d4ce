#pragma once
// What the payment dialog shows once a sale is confirmed: the success
// colour, a large check, "¡Venta Completada!" and "Procesando factura...",
// scaling in over 400 ms and fading out over 300 ms when told.

#include <QColor>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

class PaymentSuccessView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentSuccessView(QWidget* parent = nullptr);

    void enter();
    void fadeOut();
    // The texts' and the check's colour, readable on the success colour.
    QColor ink() const { return _ink; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* _icon;
    QGraphicsOpacityEffect* _opacity;
    QVariantAnimation* _scale;
    bool _fading = false;
    QColor _ink;
};
