/*
 * Hashes and checks passwords through the system's crypt library. Hashing refuses an overlong
 * password, draws a salt and builds a setting text from it; verifying passes the stored hash
 * itself as the setting, because its opening part holds the version, cost and salt. Both end in
 * cryptWith, which also counts the runs.
 */
#include "core/password_hasher.h"

#include "core/random.h"

#include <crypt.h>
#include <QRegularExpression>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

constexpr int kCost = 10;
constexpr int kSaltBytes = 16;

// Threads may hash at once, hence the atomic; relaxed order is enough because the count guards no
// other data.
std::atomic<quint64> runs{0};

QString cryptWith(const QString& password, const QByteArray& setting) {
    runs.fetch_add(1, std::memory_order_relaxed);
    // On the heap because the structure takes tens of kilobytes, and one for each call so that
    // threads share no working state.
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_rn(password.toUtf8().constData(), setting.constData(), data.get(), sizeof(crypt_data));
    // Failure can show as null or as a text beginning with '*', which must not pass for a hash.
    if (!out || out[0] == '*') throw PasswordHashError("No se pudo calcular el hash de la contraseña.");
    return QString::fromLatin1(out);
}

}  // namespace

namespace PasswordHasher {

quint64 bcryptRuns() { return runs.load(std::memory_order_relaxed); }

QString hash(const QString& password) { return hash(password, Random::system()); }

std::optional<QString> lengthProblem(const QString& password) {
    // Counted in UTF-8 bytes, not characters: 71 plain letters and one ñ make 73 and are refused.
    if (password.toUtf8().size() <= kMaxPasswordBytes) return std::nullopt;
    return QStringLiteral(
               "La contraseña no puede tener más de %1 caracteres (las letras con tilde y la ñ cuentan "
               "como dos).")
        .arg(kMaxPasswordBytes);
}

QString hash(const QString& password, Random& random) {
    if (const auto problem = lengthProblem(password)) throw PasswordHashError(problem->toStdString());
    const QByteArray salt = random.secureBytes(kSaltBytes);
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2a$", kCost, salt.constData(), salt.size(), setting, sizeof(setting)))
        throw PasswordHashError("No se pudo generar la sal de la contraseña.");
    return cryptWith(password, QByteArray(setting));
}

bool isBcryptHash(const QString& text) {
    // Four characters of version, two digits of cost and a '$', then 22 of salt and 31 of digest:
    // 60 in all.
    static const QRegularExpression pattern(QStringLiteral("^\\$2[abxy]\\$\\d\\d\\$[./A-Za-z0-9]{53}$"));
    return pattern.match(text).hasMatch();
}

bool verify(const QString& password, const QString& storedHash) {
    if (!isBcryptHash(storedHash)) throw PasswordHashError("La contraseña guardada no es un hash bcrypt válido.");
    const QByteArray expected = storedHash.toLatin1();
    const QByteArray actual = cryptWith(password, expected).toLatin1();
    if (actual.size() != expected.size()) return false;
    // Compare every byte so the time taken does not tell how much matched.
    unsigned char diff = 0;
    // OR keeps a difference once found, so one unequal byte leaves diff non-zero whatever follows.
    for (qsizetype i = 0; i < actual.size(); ++i) diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

}  // namespace PasswordHasher
