#pragma once
// Every product of one mass type of the working copy, calibrated ones first
// and those without coefficient apart below, each a tile that opens its
// coefficient; "Agregar" adds a catalogue product. Drawn again after each
// change made from it, so it always shows the working copy.

#include "domain/production/production_calibration.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/clickable_row.h"
#include "presentation/screens/production/calibration/two_column_list.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <functional>
#include <vector>

class QVBoxLayout;

class CoefficientTile : public ClickableRow {
    Q_OBJECT
public:
    CoefficientTile(const ProductionCoefficient& coefficient, const QString& productName, QWidget* parent = nullptr);
};

class MassTypeDetailDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxSide = 640;

    struct Actions {
        // The mass type as the working copy holds it now; null once it is gone.
        std::function<const ProductionMassTypeCalibration*()> massType;
        std::function<QCoro::Task<void>()> add;
        std::function<QCoro::Task<void>(ProductionCoefficient)> edit;
    };

    MassTypeDetailDialog(QString massTypeId, calibration_texts::ProductNames names, Actions actions,
                         QWidget* parent = nullptr);

    void rebuild();
    QSize sizeHint() const override;

private:
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> step);

    QString _massTypeId;
    calibration_texts::ProductNames _names;
    Actions _actions;
    QVBoxLayout* _body = nullptr;
};
