// The version manifest comes from the web host: its reader must turn any
// bytes into a manifest or its own error, never a crash.
#include "infrastructure/services/support/version_manifest.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& channel : {QStringLiteral("linux"), QStringLiteral("windows")}) {
        try {
            const VersionManifest manifest = VersionManifest::parse(bytes, channel);
            if (manifest.channel) (void)VersionManifest::isPlainVersion(manifest.channel->version);
        } catch (const std::invalid_argument&) {}
    }
    (void)VersionManifest::parseDate(QString::fromUtf8(bytes));
    return 0;
}
