// The preference file: one JSON object read whole at start.

#include "fuzz_support.h"
#include "infrastructure/services/preferences/preference_store.h"

namespace {
// The file in memory, so that each input costs no disk.
class MemoryFiles final : public PreferenceFiles {
public:
    QByteArray content;
    bool exists(const QString&) const override { return true; }
    Result<QByteArray> read(const QString&) const override { return Result<QByteArray>::success(content); }
    bool rename(const QString&, const QString&) override { return true; }
    Result<void> empty(const QString&) override {
        content.clear();
        return Result<void>::success();
    }
    Result<void> write(const QString&, const QByteArray& bytes) override {
        content = bytes;
        return Result<void>::success();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFiles files;
    files.content = fuzz::bytes(data, size);
    std::unique_ptr<PreferenceStore> store;
    try {
        store = PreferenceStore::open(QStringLiteral("prefs.json"), files);
    } catch (const std::exception&) {
        return 0;  // refused as damaged: what the caller expects
    }
    for (const QString& key : store->keys()) {
        (void)store->getString(key);
        (void)store->getStringList(key);
        (void)store->getInt(key);
        (void)store->getBool(key);
    }
    // Whatever was read can be written back and read again.
    if (!store->setString(QStringLiteral("fuzz"), QStringLiteral("valor"))) __builtin_trap();
    const QStringList keys = store->keys();
    std::unique_ptr<PreferenceStore> again = PreferenceStore::open(QStringLiteral("prefs.json"), files);
    if (again->keys() != keys) __builtin_trap();
    return 0;
}
