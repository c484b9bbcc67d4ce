#pragma once
// "Ajustes Generales": the business name and e-mail, the currency and the
// floating keyboard fields, each stored the moment it changes. The two text
// fields take the stored values once, when the settings first arrive; after
// that what the user types is what they show. A failed first load shows
// "Error: " and the error instead of the cards.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>

class CurrencyPicker;
class QLabel;
class QLineEdit;
class QScrollArea;
class ToggleSwitch;

class GeneralSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNameMaxLength = 40;

    explicit GeneralSettingsScreen(const SettingsPagesDeps& deps, QWidget* parent = nullptr);

    bool filled() const { return _filled; }

private:
    void _follow();
    void _saveName(const QString& text);
    void _saveEmail(const QString& text);
    void _turnKeyboard(bool on);
    // The setters store nothing before the settings are loaded.
    bool _loaded() const;

    SettingsPagesDeps _deps;
    QScrollArea* _scroll = nullptr;
    QWidget* _cards = nullptr;
    QLabel* _error = nullptr;
    QLineEdit* _name = nullptr;
    QLabel* _nameCounter = nullptr;
    QLineEdit* _email = nullptr;
    CurrencyPicker* _currency = nullptr;
    ToggleSwitch* _keyboard = nullptr;
    bool _filled = false;
};
