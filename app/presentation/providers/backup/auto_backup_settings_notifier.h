#pragma once
// The automatic backup settings as the backup page shows them: loading, the
// stored options, or the error of the last read or write beside the last
// options.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/auto_backup_settings_model.h"

class AutoBackupSettingsRepository;

class AutoBackupSettingsNotifier final : public StateNotifier<AsyncValue<AutoBackupSettingsModel>> {
public:
    // Only the given values change; an absent one stays as stored.
    using Update = AutoBackupSettingsChanges;

    // Loads the options at once.
    explicit AutoBackupSettingsNotifier(AutoBackupSettingsRepository& repository);

    // Writes the given values in one update (the last run stays), reads the
    // options again and publishes them; a failure is published, never thrown.
    void update(const Update& changes);
    // Reads the stored options again and publishes them.
    void load();

private:
    void _fail(const QString& error);

    AutoBackupSettingsRepository& _repository;
};
