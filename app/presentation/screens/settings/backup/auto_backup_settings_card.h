#pragma once
// The automatic backup card of the backup page: the switch, and when it is
// on the folder, the moment and the last run. Every change is stored at once
// through the settings notifier; the card rebuilds from the row it publishes.

#include "presentation/screens/settings/backup/backup_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>

class AsyncStateView;
class AutoBackupSettingsNotifier;
class QVBoxLayout;

class AutoBackupSettingsCard final : public QWidget {
    Q_OBJECT
public:
    inline static const QString kNoFolder = QStringLiteral("Ninguna carpeta elegida");
    inline static const QString kFolderDialogTitle = QStringLiteral("Elegir carpeta para respaldos automáticos");

    explicit AutoBackupSettingsCard(const BackupScreenDeps& deps, QWidget* parent = nullptr);

    QCoro::Task<void> chooseFolder();

private:
    void _rebuild();
    QWidget* _buildData(QWidget* parent);

    BackupScreenDeps _deps;
    AutoBackupSettingsNotifier& _settings;
    QVBoxLayout* _column = nullptr;
    AsyncStateView* _state = nullptr;
    QWidget* _content = nullptr;
};
