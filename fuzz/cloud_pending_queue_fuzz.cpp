// The upload queues live in the preference file, which may be damaged: a
// stored queue value and its entries must be read into values or refused
// with their own error, never a crash.
#include "infrastructure/services/cloud/cloud_json.h"
#include "infrastructure/services/cloud/cloud_pending_queue.h"
#include "infrastructure/services/preferences/preference_files.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Each input becomes the stored text of one queue, in a preference store that is opened once and
// kept between inputs. The queue is read back through CloudPendingQueue, its entries go through
// the field decoders, and a removal and a save then change it. A std::runtime_error ends the input
// quietly, while an exception of an uncaught type stops the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static std::unique_ptr<PreferenceStore> store =
        PreferenceStore::open(folder.filePath(QStringLiteral("prefs.json")), PreferenceFiles::system());
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)store->setString(QStringLiteral("queue"), text);
    CloudPendingQueue queue(QStringLiteral("queue"), [] { return Result<PreferenceStore*>::success(store.get()); });
    try {
        const auto value = queue.read();
        if (!value) return 0;
        for (auto it = value->begin(); it != value->end(); ++it) {
            const auto& entry = it.value();
            (void)cloud_json::toCloudValue(entry);
            // The reads share one try, so the first field that throws skips the rest: with
            // movementId refused, amount is not read for that entry.
            try {
                (void)cloud_json::integerField(entry, "movementId");
                (void)cloud_json::numberField(entry, "amount");
                (void)cloud_json::numberField(entry, "openingAmount");
                (void)cloud_json::textField(entry, "businessId");
                (void)cloud_json::textField(entry, "type");
                (void)cloud_json::optionalTextField(entry, "description");
            } catch (const std::invalid_argument&) {}
            // Using operator[] on a const JSON object requires the key to exist, so both tests
            // must come first.
            if (entry.is_object() && entry.contains("at")) (void)cloud_json::parseDateTime(entry["at"]);
        }
        queue.remove(QStringLiteral("1"));
        queue.save(QStringLiteral("2"), nlohmann::ordered_json{{"a", 1}});
    } catch (const std::runtime_error&) {}
    return 0;
}
