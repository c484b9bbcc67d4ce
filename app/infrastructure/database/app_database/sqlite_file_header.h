#pragma once
// What the first 100 bytes of an SQLite file say about its size, so that a
// file cut short (an interrupted copy, a full disk) is told at the open and
// not at the first sale that reaches its missing pages.

#include <QByteArray>
#include <QString>
#include <optional>

namespace SqliteFileHeader {

inline constexpr int kSize = 100;

// The size in bytes the header declares, when it is an SQLite header whose
// page count can be trusted; nothing otherwise.
std::optional<qint64> declaredSize(const QByteArray& header);

// A text for the detail of the error when a file of `fileSize` bytes is
// shorter than its header declares; nothing when it is not.
std::optional<QString> shortFile(const QByteArray& header, qint64 fileSize);

}  // namespace SqliteFileHeader
