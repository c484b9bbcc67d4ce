#pragma once
// Every product of one mass type of the working copy, calibrated ones first
// and those without coefficient apart below, each a tile that opens its
// coefficient; "Agregar" adds a catalogue product. Drawn again after each
// change made from it, so it always shows the working copy.

#include "domain/production/production_calibration.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/clickable_row.h"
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

// Its tiles in one column, or in two (alternating left and right) when it is
// at least 360 px wide and holds at least 4.
class TwoColumnList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsFrom = 360;
    static constexpr int kTwoColumnsFromTiles = 4;
    static int columnsFor(int width, int tiles);

    explicit TwoColumnList(std::vector<QWidget*> tiles, QWidget* parent = nullptr);
    int columns() const { return _columns; }
    // As narrow as one column, so that a narrow dialog can fall back to it.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int width);

    std::vector<QWidget*> _tiles;
    class QGridLayout* _grid;
    int _columns = 0;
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
