/*
 * Lays out the action column of the calibration screen from a table of rows. Each entry pairs an
 * icon, colour and texts with a callback, and ActionRow turns it into a row clickable as a whole.
 * The panel does no work itself: a click only runs the function its creator supplied.
 */
#include "presentation/screens/production/calibration/calibration_actions_panel.h"

#include "core/design/app_tone.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ActionRow::ActionRow(const QString& icon, const QColor& color, const QString& title, const QString& subtitle,
                     QWidget* parent)
    : ClickableRow(parent, 12) {
    // One base colour at three low opacities, so a row is tinted by passing a single colour.
    setColors(look::withOpacity(color, 0.04), look::withOpacity(color, 0.18), look::withOpacity(color, 0.08));
    setRaisesOnHover(true);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 10, 10, 10);
    line->setSpacing(12);
    auto* tile = new QLabel(this);
    // The device pixel ratio is passed so the icon is drawn for the screen's real pixels and stays
    // sharp when scaled.
    tile->setPixmap(AppIcons::pixmap(icon, color, 22, devicePixelRatioF()));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                            .arg(look::withOpacity(color, 0.14).name(QColor::HexArgb)));
    // Top alignment keeps the icon beside the title when the subtitle wraps.
    line->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, this);
    heading->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
    auto* detail = new QLabel(subtitle, this);
    detail->setWordWrap(true);
    // Caps the subtitle at two lines plus 2 pixels of slack: with a line spacing of 15 the limit
    // is 32.
    detail->setMaximumHeight(2 * detail->fontMetrics().lineSpacing() + 2);
    setAppTone(detail, AppTone::muted);
    detail->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
    texts->addWidget(heading);
    texts->addWidget(detail);
    // The stretch gives the texts all spare width and so pushes the arrow to the right edge.
    line->addLayout(texts, 1);
    auto* arrow = new QLabel(this);
    arrow->setPixmap(AppIcons::pixmap(QStringLiteral("chevron_right"), look::muted(this), 20, devicePixelRatioF()));
    line->addWidget(arrow, 0, Qt::AlignVCenter);
}

CalibrationActionsPanel::CalibrationActionsPanel(Actions actions, QWidget* parent) : SurfacePanel(16, parent) {
    setObjectName(QStringLiteral("calibrationActionsPanel"));
    setShadow(Shadow::card);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("ACCIONES"), this);
    setAppTone(heading, AppTone::muted);
    heading->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700; letter-spacing: 0.6px;"));
    column->addWidget(heading);
    // The order of the entries is the order on screen. `name` becomes the row's object name, by
    // which a widget can be found, so renaming one affects such lookups.
    const struct {
        const char* name;
        const char* icon;
        QColor color;
        QString title;
        QString subtitle;
        std::function<void()> run;
    } rows[] = {
        {"calibrationActionVersions", "history", look::primary(this), QStringLiteral("Versiones y restaurar"),
         QStringLiteral("Ver historial y volver a una anterior"), actions.versions},
        {"calibrationActionImport", "upload_file", look::warning(this), QStringLiteral("Importar calibración"),
         QStringLiteral("Cargar un archivo JSON nuevo"), actions.importFile},
        {"calibrationActionExport", "file_download", look::success(this), QStringLiteral("Exportar calibración"),
         QStringLiteral("Guardar la versión activa en JSON"), actions.exportCalibration},
        {"calibrationActionHistory", "receipt_long", look::primary(this), QStringLiteral("Exportar historial"),
         QStringLiteral("Guardar todas las producciones en JSON"), actions.exportHistory},
    };
    for (const auto& row : rows) {
        auto* action = new ActionRow(QLatin1String(row.icon), row.color, row.title, row.subtitle, this);
        action->setObjectName(QLatin1String(row.name));
        // The callback is copied into the lambda because `rows` is local and gone by the time a
        // click arrives.
        connect(action, &ClickableRow::clicked, this, [run = row.run] {
            // Calling an empty std::function throws, so an action left unset makes its row do
            // nothing.
            if (run) run();
        });
        column->addWidget(action);
    }
    // Takes the leftover height, so the rows stay together at the top of a tall panel.
    column->addStretch(1);
}

#include "moc_calibration_actions_panel.cpp"
