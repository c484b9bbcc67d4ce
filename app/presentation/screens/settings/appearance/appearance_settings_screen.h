#pragma once
// The "Interfaz" page: the colour mode and the colour style, each stored in
// the general settings the moment it is chosen; the whole program's theme
// follows. While the settings have no good value it shows the defaults.

#include <QWidget>

class AppContext;
class ModeSelector;
class QVBoxLayout;

class AppearanceSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceSettingsScreen(AppContext& providers, QWidget* parent = nullptr);

    QString currentMode() const { return _mode; }
    QString currentStyleId() const { return _styleId; }
    ModeSelector* modeSelector() const { return _modes; }

private:
    void _rebuild();

    AppContext& _providers;
    QVBoxLayout* _cards = nullptr;
    QWidget* _content = nullptr;
    ModeSelector* _modes = nullptr;
    QString _mode;
    QString _styleId;
};
