#pragma once
// The card that replaces all data with a backup file: the dangers, and the
// button that starts the restore (always enabled).

#include "presentation/widgets/common/surface_panel.h"

#include <QPointer>

class AppContext;
class BackupProvider;

class BackupRestoreCard final : public SurfacePanel {
    Q_OBJECT
public:
    // `parent` lies inside the backup page, whose BackupProvider it uses.
    BackupRestoreCard(AppContext& providers, QWidget* parent);

private:
    void _handleRestore();

    AppContext& _providers;
    QPointer<BackupProvider> _provider;
};
