/*
 * Declares the dialog that takes one closed order with its outcome and works on a map of
 * coefficients, plus the coroutine that shows it and reports whether a version was stored. In this
 * document it is opened by reviewOrder, after the order's review has been written and only for
 * "sobro" or "falto". The starting map and the working map are separate members, and working()
 * exposes the second.
 */
#pragma once
// After a review with dough left over or short: the coefficients of the
// order's products, nudged by hand or spread automatically, stored as a new
// calibration version.

#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/orders/calibration_adjust_rules.h"
#include "presentation/screens/production/production_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>
#include <vector>

class BusyIndicator;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class ProductionCalibrationAdjustDialog : public SurfacePanel {
    Q_OBJECT
public:
    // The amount may be empty, and it does not say by itself whether dough was left or missing;
    // the outcome carries that. The order is taken by value, so the dialog does not depend on the
    // detail dialog it came from.
    ProductionCalibrationAdjustDialog(const ProductionScreenDeps& deps, std::optional<double> amount,
                                      ProductionOrderWithItems order, QString outcome, QWidget* parent = nullptr);

    // Returns a reference into the dialog, so copy the map if it must outlive it.
    const production_orders::CoefficientMap& working() const { return _working; }
    void step(qint64 productId, bool up);
    void suggest();
    void save();

private:
    // Groups one product's figures with its widgets; the pointers are plain, so dropping a Stepper
    // deletes no widget.
    struct Stepper {
        qint64 productId = 0;
        double quantity = 0;
        QString unit{};
        QWidget* frame = nullptr;
        QLabel* detail = nullptr;
        QLabel* value = nullptr;
        QToolButton* minus = nullptr;
        QToolButton* plus = nullptr;
    };

    void rebuild();
    void init();
    void buildSteppers();
    void refresh();
    const ProductionMassTypeCalibration* massType() const;

    ProductionScreenDeps _deps;
    std::optional<double> _amount;
    ProductionOrderWithItems _order;
    QString _outcome;
    production_orders::CoefficientMap _start;
    production_orders::CoefficientMap _working;
    bool _initialised = false;
    bool _saving = false;

    QLabel* _massName = nullptr;
    BusyIndicator* _busy = nullptr;
    QWidget* _content = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _stepperRows = nullptr;
    std::vector<Stepper> _steppers;
    QLabel* _currentKg = nullptr;
    QWidget* _neededRow = nullptr;
    QLabel* _neededKg = nullptr;
    QLabel* _adjustedKg = nullptr;
    QPushButton* _suggest = nullptr;
    QPushButton* _later = nullptr;
    QPushButton* _save = nullptr;
};

// True when a new calibration version was stored, false for "Ahora no".
QCoro::Task<bool> showProductionCalibrationAdjustDialog(QWidget* context, ProductionScreenDeps deps,
                                                        std::optional<double> amount, ProductionOrderWithItems order,
                                                        QString outcome);
