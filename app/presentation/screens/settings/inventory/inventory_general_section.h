#pragma once
// The "Opciones generales" of the inventory settings: stock control on or
// off and, while it is on, the low-stock threshold and the block on selling
// without stock; under them always the note on where reports are e-mailed.
// Each switch and each submitted threshold is stored at once and confirmed
// only once stored. The threshold field keeps what is typed while it has the
// focus; without the focus it shows the stored value.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>

class QLineEdit;
class RevealPanel;
class ToggleSwitch;

class InventoryGeneralSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRevealMs = 250;

    explicit InventoryGeneralSection(const SettingsPagesDeps& deps, QWidget* parent = nullptr);

    QLineEdit* thresholdField() const { return _threshold; }
    // Reads, stores and confirms the field's text, as Enter does.
    void submitThreshold();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    void _follow();
    QWidget* _thresholdRow(QWidget* parent);
    void _turn(bool on, bool enable);

    ProviderHandle<GeneralSettingsNotifier> _settings;
    QWidget* _loading = nullptr;
    QWidget* _content = nullptr;
    ToggleSwitch* _enable = nullptr;
    ToggleSwitch* _block = nullptr;
    RevealPanel* _stockRows = nullptr;
    QLineEdit* _threshold = nullptr;
    bool _focused = false;
    bool _everLoaded = false;
};
