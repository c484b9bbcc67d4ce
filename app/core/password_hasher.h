#pragma once
// bcrypt password hashes as the users table stores them: version 2a, cost 10,
// a fresh 16-byte salt from the secure generator.

#include "core/app_error.h"

#include <QString>
#include <optional>
#include <stdexcept>

class Random;

class PasswordHashError : public AppError {
public:
    using AppError::AppError;
};

namespace PasswordHasher {

// bcrypt reads the first 72 bytes of a password and ignores the rest, so a
// longer one is refused instead of being cut without a word.
inline constexpr int kMaxPasswordBytes = 72;

// The rule a password breaks by its length, in Spanish; none when bcrypt
// takes it whole.
std::optional<QString> lengthProblem(const QString& password);

// Throws PasswordHashError when the system cannot hash, or with the
// length rule for a password longer than kMaxPasswordBytes.
QString hash(const QString& password, Random& random);
QString hash(const QString& password);

// Whether `password` gives `storedHash`. A stored value that is not a bcrypt
// hash is refused with PasswordHashError rather than compared, so that no
// other crypt scheme (or a password kept in clear) can ever match.
bool verify(const QString& password, const QString& storedHash);

bool isBcryptHash(const QString& text);

// How many bcrypt computations (a hash or a verification each) this process
// ran; what a login costs is told by it, not by a clock.
quint64 bcryptRuns();

}  // namespace PasswordHasher
