#pragma once
// The card that saves a backup file where the user chooses: what the file
// holds, and the button that exports it (disabled while an export runs).

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QPointer>

class BackupProvider;
class BusyIndicator;
class QPushButton;

class BackupExportCard final : public SurfacePanel {
    Q_OBJECT
public:
    inline static const QString kSaved = QStringLiteral("✅ Copia de seguridad guardada correctamente");
    inline static const QString kFailedPrefix = QStringLiteral("❌ Error al exportar: ");

    // `parent` lies inside the backup page, whose BackupProvider it uses.
    explicit BackupExportCard(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> _handleExport();
    void _showExporting();
    void _placeSpinner();

    QPointer<BackupProvider> _provider;
    QPushButton* _button = nullptr;
    BusyIndicator* _spinner = nullptr;
};
