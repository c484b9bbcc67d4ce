#pragma once
// The stored calibration versions, newest first, the active one marked;
// every other row offers "Restaurar".

#include "domain/production/production_calibration_version.h"
#include "presentation/widgets/common/surface_panel.h"

#include <functional>
#include <vector>

class CalibrationVersionsDialog : public SurfacePanel {
    Q_OBJECT
public:
    using Restore = std::function<void(const ProductionCalibrationVersion& row)>;

    CalibrationVersionsDialog(const std::vector<ProductionCalibrationVersion>& rows, Restore restore,
                              QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

// A dialog listing every problem a calibration file has, one per line.
class CalibrationErrorsDialog : public SurfacePanel {
    Q_OBJECT
public:
    explicit CalibrationErrorsDialog(const QStringList& errors, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
