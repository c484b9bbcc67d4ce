#pragma once
// Whether a stored password hash is the one of `password`, answered from a
// worker thread: a bcrypt verification takes long enough to stall a frame.
// False without a hash or with a stored value that is not a bcrypt hash.

#include <QFuture>
#include <QString>
#include <optional>

QFuture<bool> storedPasswordIs(const std::optional<QString>& storedHash, const QString& password);
