#pragma once
// How many units of one product to bake: whole units, or halves too when the
// product's coefficient allows fractions.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>

class QLineEdit;

class ProductionQuantityDialog : public SurfacePanel {
    Q_OBJECT
public:
    ProductionQuantityDialog(bool allowFraction, const QString& productName, double initialQuantity,
                             QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    // Closes with the field's value when it is a number above 0.
    void confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(bool up);

    bool _allowFraction;
    double _initial;
    QLineEdit* _field = nullptr;
};

// The confirmed quantity (above 0), or none when cancelled.
QCoro::Task<std::optional<double>> showProductionQuantityDialog(QWidget* context, bool allowFraction,
                                                                const QString& productName,
                                                                double initialQuantity = 1.0);
