#pragma once
// The sales screen's top bar: "Inicio" at the left (it shrinks while
// pressed and leads home 100 ms after the release), the title "Punto de
// Venta" or, while the checkout has a message, the success pill in the
// middle, and the cashier at the right.

#include "core/timers.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;
class QVariantAnimation;

class VentasBackButton : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPressedScale = 0.92;
    static constexpr std::chrono::milliseconds kLeaveDelay{100};

    VentasBackButton(Timers& timers, std::function<void()> onLeave, QWidget* parent = nullptr);
    double scale() const { return _scale; }
    bool isHovered() const { return _hovered; }
    QSize sizeHint() const override { return {120, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void animateTo(double scale);

    Timers& _timers;
    std::function<void()> _onLeave;
    QVariantAnimation* _animation;
    double _scale = 1.0;
    bool _hovered = false;
};

class VentasTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    VentasTopBar(const VentasScreenDeps& deps, std::function<void()> onLeave, QWidget* parent = nullptr);

    VentasBackButton* backButton() const { return _back; }
    // The title or the message, as shown.
    QString centreText() const;
    bool showsMessage() const;
    QString cashierText() const;

private:
    void followMessage();
    void followCashier();

    VentasScreenDeps _deps;
    VentasBackButton* _back;
    QStackedWidget* _centre;
    QLabel* _title;
    QLabel* _message;
    QLabel* _cashier;
};
