#pragma once
// The right-hand panel of the calibration screen: versions and restore,
// import, and the two exports, each a row clicked as a whole.

#include "presentation/screens/production/calibration/clickable_row.h"
#include "presentation/widgets/common/surface_panel.h"

#include <functional>

class ActionRow : public ClickableRow {
    Q_OBJECT
public:
    ActionRow(const QString& icon, const QColor& color, const QString& title, const QString& subtitle,
              QWidget* parent = nullptr);
};

class CalibrationActionsPanel : public SurfacePanel {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> versions;
        std::function<void()> importFile;
        std::function<void()> exportCalibration;
        std::function<void()> exportHistory;
    };

    explicit CalibrationActionsPanel(Actions actions, QWidget* parent = nullptr);
};
