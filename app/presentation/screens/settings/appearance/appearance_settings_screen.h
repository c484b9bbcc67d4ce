#pragma once
// The "Interfaz" page: the colour mode and the colour style, each stored in
// the general settings the moment it is chosen; the whole program's theme
// follows. While the settings have no good value it shows the defaults. The
// style previews follow the mode, and in "system" mode the desktop's choice.

#include "platform/system_appearance.h"
#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <memory>

class ModeSelector;
class QVBoxLayout;
class StyleList;

class AppearanceSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceSettingsScreen(const SettingsPagesDeps& deps, QWidget* parent = nullptr);
    // Over a desktop appearance of the caller's; none answers light.
    AppearanceSettingsScreen(const SettingsPagesDeps& deps, std::shared_ptr<platform::SystemAppearance> appearance,
                             QWidget* parent = nullptr);

    QString currentMode() const { return _mode; }
    QString currentStyleId() const { return _styleId; }
    ModeSelector* modeSelector() const { return _modes; }
    StyleList* styleList() const { return _styles; }

private:
    void _rebuild();

    SettingsPagesDeps _deps;
    QVBoxLayout* _cards = nullptr;
    QWidget* _content = nullptr;
    ModeSelector* _modes = nullptr;
    StyleList* _styles = nullptr;
    std::shared_ptr<platform::SystemAppearance> _appearance;
    platform::Subscription _appearanceChanges;
    QString _mode;
    QString _styleId;
};
