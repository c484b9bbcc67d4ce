// The version manifest comes from the web host: its reader must turn any
// bytes into a manifest or its own error, never a crash.
#include "infrastructure/services/support/rustdesk_config.h"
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
    // The remote-desktop tool's object of the same manifest.
    const RustDeskConfig builtIn = RustDeskConfig::builtIn(QStringLiteral("linux"), QStringLiteral("soporte.example"),
                                                           RustDeskConfig::kBuiltInKey);
    for (const QString& member : {QStringLiteral("linux"), QStringLiteral("windows")}) {
        try {
            QString problem;
            const RustDeskConfig config = RustDeskConfig::read(bytes, builtIn, member, &problem);
            // Whatever was read, the server that comes out is safe to use.
            if (config.hasOwnServer() &&
                (!RustDeskConfig::isSafeHost(config.host) || !RustDeskConfig::isSafeKey(config.key)))
                __builtin_trap();
        } catch (const std::invalid_argument&) {}
    }
    (void)RustDeskConfig::isSafeHost(QString::fromUtf8(bytes));
    return 0;
}
