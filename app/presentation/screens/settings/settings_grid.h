#pragma once
// The body of the settings hub: every settings area as a tile, locked by the
// session's rights, in as many columns as fill the free space, and the
// version line below. The locks follow every change of the session.

#include "presentation/screens/settings/settings_grid_choice.h"
#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <vector>

class QScrollArea;
class ElegantSettingCard;
class SettingsFooter;

class SettingsGrid final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsGrid(SettingsPagesDeps deps, QWidget* parent = nullptr);

    const SettingsGridChoice& choice() const { return _choice; }
    const std::vector<ElegantSettingCard*>& tiles() const { return _tiles; }
    ElegantSettingCard* tile(const QString& title) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _rebuild();
    void _place();

    SettingsPagesDeps _deps;
    QScrollArea* _scroll = nullptr;
    QWidget* _area = nullptr;
    SettingsFooter* _footer = nullptr;
    std::vector<ElegantSettingCard*> _tiles;
    SettingsGridChoice _choice;
};
