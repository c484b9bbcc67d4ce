#pragma once
// The theme bundle of the general settings' colour style and mode. It is
// rebuilt when the settings publish another style or mode; while they load,
// or when they failed before any record was read, it is the default style in
// light mode. A failed write keeps the last record, and so its theme.

#include "core/design/app_theme_bundle.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/general_settings_model.h"

class AppThemeNotifier final : public StateNotifier<AppThemeBundle> {
public:
    using Settings = StateNotifier<AsyncValue<GeneralSettingsModel>>;
    explicit AppThemeNotifier(Settings& settings);

private:
    void _follow();
    Settings& _settings;
};
