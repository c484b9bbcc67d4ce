#pragma once
// What a new calibration would change against the current one, per mass type
// and product, and the question whether to apply it.

#include "domain/production/production_calibration.h"
#include "presentation/screens/production/production_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class QVBoxLayout;

class CalibrationDiffDialog : public SurfacePanel {
    Q_OBJECT
public:
    // The product names follow the catalogue while the dialog is shown.
    CalibrationDiffDialog(const ProductionScreenDeps& deps, ProductionCalibration current,
                          ProductionCalibration incoming, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    void showChanges();

    ProductionScreenDeps _deps;
    ProductionCalibration _current;
    ProductionCalibration _incoming;
    QVBoxLayout* _changes = nullptr;
};

// True only when "Aplicar calibración" was pressed.
QCoro::Task<bool> showCalibrationDiffDialog(QWidget* context, ProductionScreenDeps deps, ProductionCalibration current,
                                            ProductionCalibration incoming);
