#pragma once
// The page of "/ajustes/respaldo": the export, restore and automatic backup
// cards, side by side on a wide body and as three tabs on a narrow one. The
// page owns the BackupProvider the export and restore cards work with.

#include "presentation/screens/settings/backup/backup_screen_deps.h"

#include <QWidget>
#include <memory>

class BackupProvider;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

class BackupScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 1300;
    static constexpr int kFullHeaderFrom = 1024;
    static constexpr int kCardRowHeight = 620;

    explicit BackupScreen(const BackupScreenDeps& deps, QWidget* parent = nullptr);
    ~BackupScreen() override;

    BackupProvider& backupProvider() const { return *_backup; }
    bool sideBySide() const { return _sideBySide; }
    bool compactHeader() const { return _compactHeader; }

    // The page's BackupProvider seen from a card inside it; null elsewhere.
    static BackupProvider* backupProviderOf(const QWidget* card);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _buildHeader();
    QWidget* _buildMobileTabs();
    QWidget* _buildWide();
    void _arrange();
    void _fitHeader();

    std::unique_ptr<BackupProvider> _backup;
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    QWidget* _exportCard = nullptr;
    QWidget* _restoreCard = nullptr;
    QWidget* _autoCard = nullptr;
    QWidget* _wide = nullptr;
    QWidget* _tabs = nullptr;
    QTabBar* _tabBar = nullptr;
    QStackedWidget* _pages = nullptr;
    bool _sideBySide = false;
    bool _arranged = false;
    bool _compactHeader = false;
    bool _headerFitted = false;
};
