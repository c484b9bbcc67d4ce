/*
 * Opens the preference store once and repairs its file on the way if the content is damaged.
 * open() tries _openOnce(); a format error leads to _quarantineCorruptFile() and one second try,
 * while other exceptions become a failed Result. The opened store stays in _store, which owns it,
 * so callers get a plain pointer that is valid as long as this object lives.
 */
#include "infrastructure/services/safe_shared_preferences.h"

#include "core/app_error.h"
#include "core/app_paths.h"

SafeSharedPreferences::SafeSharedPreferences(Setup setup) : _setup(std::move(setup)) {}

Result<PreferenceStore*> SafeSharedPreferences::_openOnce() {
    try {
        // _store is assigned only after a successful open. After a failure it stays null, and the
        // next open() tries again.
        _store = PreferenceStore::open(_setup.folder() + u'/' + kFileName, _setup.files);
        return Result<PreferenceStore*>::success(_store.get());
    } catch (const PreferenceFormatError&) {
        // Must stand before the general handler, which would turn the damage into a plain failure
        // and keep open() from repairing the file.
        throw;
    } catch (const std::exception& error) {
        return Result<PreferenceStore*>::failure(exceptionMessage(error));
    }
}

Result<PreferenceStore*> SafeSharedPreferences::open() {
    if (_store) return Result<PreferenceStore*>::success(_store.get());
    try {
        return _openOnce();
    } catch (const PreferenceFormatError& error) {
        _setup.log(QStringLiteral("⚠️ [Prefs] ") + kFileName + QStringLiteral(" corrupto — se aparta y se recrea"),
                   exceptionMessage(error));
    }
    _quarantineCorruptFile();
    // Tried once more, not in a loop: if the repair did not work, the same format error returns
    // and is reported as a failure.
    try {
        return _openOnce();
    } catch (const PreferenceFormatError& error) {
        return Result<PreferenceStore*>::failure(exceptionMessage(error));
    }
}

void SafeSharedPreferences::_quarantineCorruptFile() {
    try {
        const QString path = _setup.folder() + u'/' + kFileName;
        if (!_setup.files.exists(path)) return;
        // The time in the name keeps earlier damaged files apart: at 5000 ms the file becomes
        // shared_preferences.json.5000.corrupt.
        const QString aside =
            path + u'.' + QString::number(_setup.clock.now().toMSecsSinceEpoch()) + QStringLiteral(".corrupt");
        if (_setup.files.rename(path, aside)) {
            _setup.log(QStringLiteral("🧹 [Prefs] Archivo dañado apartado como: ") + aside, {});
            return;
        }
        // Held open elsewhere: emptying it still lets the store open.
        const Result<void> emptied = _setup.files.empty(path);
        if (!emptied) throw std::runtime_error(emptied.error().toStdString());
        _setup.log(QStringLiteral("🧹 [Prefs] Archivo dañado vaciado: ") + path, {});
    } catch (const std::exception& error) {
        _setup.log(QStringLiteral("❌ [Prefs] No se pudo reparar ") + kFileName, exceptionMessage(error));
    }
}

SafeSharedPreferences& SafeSharedPreferences::shared() {
    // The folder is passed as a function, so it is looked up at each attempt and an exception from
    // it ends as a failed Result in _openOnce().
    static SafeSharedPreferences guard(Setup{[] { return AppPaths::applicationSupport(); }});
    return guard;
}

Result<PreferenceStore*> SafeSharedPreferences::getInstance() { return shared().open(); }
