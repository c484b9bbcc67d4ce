#pragma once
// The guarded way to the preference store: a damaged store file is set aside
// (or emptied when it cannot be moved), logged, and an empty store opens in
// its place, so that no feature breaks on a bad file. Other failures reach the
// caller as they are.

#include "core/clock.h"
#include "core/log_sink.h"
#include "core/result.h"
#include "infrastructure/services/preferences/preference_store.h"

#include <QString>
#include <functional>
#include <memory>

class SafeSharedPreferences {
public:
    inline static const QString kFileName = QStringLiteral("shared_preferences.json");

    struct Setup {
        // The folder of the store's file; throws when it cannot be found.
        std::function<QString()> folder;
        PreferenceFiles& files = PreferenceFiles::system();
        Clock& clock = Clock::system();
        LogFunction log = LogSink::current();
    };

    explicit SafeSharedPreferences(Setup setup);

    // The store, opened on the first successful call and kept from then on.
    Result<PreferenceStore*> open();

    // The store of the running application, in its support folder.
    static Result<PreferenceStore*> getInstance();
    static SafeSharedPreferences& shared();

private:
    Result<PreferenceStore*> _openOnce();
    void _quarantineCorruptFile();

    Setup _setup;
    std::unique_ptr<PreferenceStore> _store;
};
