#pragma once
// The card that replaces all data with a backup file: the dangers, and the
// button that starts the restore (always enabled).

#include "presentation/screens/settings/backup/backup_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <QPointer>

class BackupProvider;

class BackupRestoreCard final : public SurfacePanel {
    Q_OBJECT
public:
    // `parent` lies inside the backup page, whose BackupProvider it uses.
    BackupRestoreCard(const BackupScreenDeps& deps, QWidget* parent);

private:
    void _handleRestore();

    BackupScreenDeps _deps;
    QPointer<BackupProvider> _provider;
};
