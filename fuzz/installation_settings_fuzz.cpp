// The installation settings file, "installation_settings.json".

#include "core/installation_settings.h"
#include "core/random.h"
#include "fuzz_support.h"

namespace {
// Each input is written as the settings file, then a password is read and ensured with a fixed
// random source, so that a failing input can be repeated. Success must give a non-empty password
// that a second read returns, and a refusal must leave the file's bytes unchanged.
class FixedRandom final : public Random {
public:
    // A bound of 10 gives 5 here and 3 from secureNext; for a bound above zero both results stay
    // below it.
    std::uint32_t next(std::uint32_t bound) override { return bound / 2; }
    std::uint32_t secureNext(std::uint32_t bound) override { return bound / 3; }
    QByteArray secureBytes(int count) override { return QByteArray(count, '\x5a'); }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useTemporaryHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = InstallationSettings::filePath();
    const QByteArray input = fuzz::bytes(data, size);
    fuzz::writeFile(path, input);
    (void)InstallationSettings::initialAdminPassword();
    FixedRandom random;
    try {
        const QString password = InstallationSettings::ensureInitialAdminPassword(random);
        if (password.isEmpty() || InstallationSettings::initialAdminPassword() != password) __builtin_trap();
    } catch (const InstallationSettingsError&) {
        // A damaged file is refused and kept as it was.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != input) __builtin_trap();
    }
    return 0;
}
