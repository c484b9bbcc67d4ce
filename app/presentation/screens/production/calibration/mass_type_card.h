#pragma once
// One mass type of the working copy on the calibration screen: its name,
// how many products wait for a coefficient, and its first six products.

#include "domain/production/production_calibration.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/clickable_row.h"
#include "presentation/widgets/common/surface_panel.h"

#include <functional>

// A product line of the card: the name and, at the right, the coefficient
// or "Pendiente".
class MassTypeCardProductRow : public ClickableRow {
    Q_OBJECT
public:
    MassTypeCardProductRow(const ProductionCoefficient& coefficient, const QString& productName,
                           QWidget* parent = nullptr);
};

class MassTypeCard : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kHeight = 320;
    static constexpr int kRowsShown = 6;

    struct Actions {
        std::function<void()> edit;                                     // "Editar"
        std::function<void(const ProductionCoefficient&)> coefficient;  // a row tapped
    };

    MassTypeCard(const ProductionMassTypeCalibration& massType, const calibration_texts::ProductNames& names,
                 Actions actions, QWidget* parent = nullptr);

    const QString& massTypeId() const { return _massTypeId; }

private:
    QString _massTypeId;
};
