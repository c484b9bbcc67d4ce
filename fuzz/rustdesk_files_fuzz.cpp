// The remote-desktop tool's files are the user's, and its "--get-id" output
// and the stored backup are outside text too: merging the server options,
// finding the ID and reading the backup must take anything without a crash.
#include "fuzz_support.h"
#include "infrastructure/services/support/rustdesk_config.h"
#include "infrastructure/services/support/rustdesk_files.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QStringList lines = RustDeskFiles::splitLines(text);
    const QStringList merged =
        RustDeskFiles::mergeServerOptions(lines, QStringLiteral("soporte.example"), RustDeskConfig::kBuiltInKey);
    // The four server lines are there, once, whatever the file held.
    if (merged.count(QStringLiteral("approve-mode = 'click'")) != 1) __builtin_trap();
    (void)RustDeskFiles::joinLines(merged);
    (void)RustDeskFiles::idFromOutput(text);
    (void)RustDeskFiles::idFromIdentityFile(text);
    try {
        const RustDeskFiles::ConfigBackup backup = RustDeskFiles::ConfigBackup::fromJson(text);
        (void)RustDeskFiles::ConfigBackup::fromJson(backup.toJson());
    } catch (const std::invalid_argument&) {}
    return 0;
}
