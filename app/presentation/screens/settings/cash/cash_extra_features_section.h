#pragma once
// The "Funciones adicionales" of the cash settings: personal expenses on
// withdrawals and accumulated invoices, each switched on or off at once and
// confirmed with a short message once stored.

#include "core/result.h"

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>

class QVBoxLayout;

class CashExtraFeaturesSection final : public QWidget {
    Q_OBJECT
public:
    explicit CashExtraFeaturesSection(const SettingsPagesDeps& deps, QWidget* parent = nullptr);

private:
    void _rebuild();
    // The section's own confirmation, or the store's error.
    void _saved(const Result<void>& stored);

    ProviderHandle<GeneralSettingsNotifier> _settings;
    QVBoxLayout* _column = nullptr;
    QWidget* _content = nullptr;
};
