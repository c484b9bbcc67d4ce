#pragma once
// The key-value store for small technical state: one JSON object in one file.
// Reads come from memory; every write replaces the file and says whether it
// was saved. A write that could not be saved leaves memory as the file is.

#include "core/app_error.h"
#include "core/result.h"
#include "infrastructure/services/preferences/preference_files.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

// The store's file exists but is not a JSON object.
class PreferenceFormatError : public AppError {
public:
    using AppError::AppError;
};

class PreferenceStore {
public:
    // Reads the file; a missing or empty file gives an empty store. Throws
    // PreferenceFormatError for a damaged file and std::runtime_error when the
    // file cannot be read.
    static std::unique_ptr<PreferenceStore> open(const QString& path, PreferenceFiles& files);
    ~PreferenceStore();

    const QString& path() const { return _path; }
    bool containsKey(const QString& key) const;
    QStringList keys() const;

    // Absent when the key is missing or holds a value of another kind.
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;

    Result<void> setString(const QString& key, const QString& value);
    Result<void> setStringList(const QString& key, const QStringList& value);
    Result<void> setInt(const QString& key, qint64 value);
    Result<void> setBool(const QString& key, bool value);
    Result<void> remove(const QString& key);

private:
    PreferenceStore(QString path, PreferenceFiles& files, nlohmann::ordered_json values);
    Result<void> _store(const QString& key, std::optional<nlohmann::ordered_json> value);
    const nlohmann::ordered_json* _find(const QString& key) const;

    QString _path;
    PreferenceFiles& _files;
    // Held apart so that this header needs only the forward json header;
    // never null.
    std::unique_ptr<nlohmann::ordered_json> _values;
};
